#pragma once
// The stylesheet language in one include: parse a source with
// StylesheetParser, build an Environment of bridges and constants, and
// evaluate the objects' functions by name.

#include "Orvex/Bridge.h"
#include "Orvex/Environment.h"
#include "Orvex/Evaluation.h"
#include "Orvex/Literals.h"
#include "Orvex/Operations.h"
#include "Orvex/Stylesheet.h"
#include "Orvex/StylesheetLexer.h"
#include "Orvex/StylesheetParser.h"
#include "Orvex/Value.h"
