#pragma once

#include "document/export/PDFContentTokens.h"

// No transitional PointerHolder: this code uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFTokenizer.hh>

namespace sm {

// The kind our content tokenizer gives the token qpdf's tokenizer read: what
// tests compare our reading with.
inline ContentToken::Kind contentTokenKindOfQpdf(QPDFTokenizer::token_type_e type)
{
    using Kind = ContentToken::Kind;
    switch (type) {
    case QPDFTokenizer::tt_space: return Kind::Space;
    case QPDFTokenizer::tt_comment: return Kind::Comment;
    case QPDFTokenizer::tt_integer:
    case QPDFTokenizer::tt_real: return Kind::Number;
    case QPDFTokenizer::tt_name: return Kind::Name;
    case QPDFTokenizer::tt_string: return Kind::String;
    case QPDFTokenizer::tt_word: return Kind::Word;
    case QPDFTokenizer::tt_bad: return Kind::Bad;
    default: return Kind::Operand;
    }
}

} // namespace sm
