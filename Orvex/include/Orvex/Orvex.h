#pragma once
// The stylesheet language in one include.
//
// A source is read once into top-level objects; the program then evaluates
// their definitions by name in an environment of its own making:
//
//   orvex::ParseError error;
//   const auto objects = orvex::StylesheetParser(source).parse(&error);
//   if (!objects)
//       report(error.message, error.location); // a UTF-16 offset
//
//   orvex::Environment environment;
//   environment.define("slide", orvex::BridgeObject::objectWithHostObject(slideHost));
//   environment.define("update", orvex::BridgeFunction::functionWithParameterCount(2,
//       [](const orvex::ValueList& arguments) { … orvex::valueAt(arguments, 1) … }));
//   environment.bind("bold", 2.0);
//   environment.setDictionaryEvaluator(makeTextStyle); // what «{ size = 30 }» means
//   for (const auto& function : stylesheet->functions())
//       environment.define(function->name(), function);
//   const orvex::Value value = stylesheet->evaluate("header1", environment);
//
// Evaluation never fails loudly: a missing name, a member no host answers, a
// call of something that is not a BridgeFunction give nothing. Each
// top-level evaluation has a depth limit and a step budget (Evaluation), so
// a definition that refers to itself gives nothing and a logged warning.
// Host objects derive from HostObject, and also from StylesheetBridge to
// answer «host.member».

#include "Orvex/Bridge.h"
#include "Orvex/Environment.h"
#include "Orvex/Evaluation.h"
#include "Orvex/Literals.h"
#include "Orvex/Operations.h"
#include "Orvex/Stylesheet.h"
#include "Orvex/StylesheetLexer.h"
#include "Orvex/StylesheetParser.h"
#include "Orvex/Value.h"
