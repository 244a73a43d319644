#pragma once
// The names a custom stylesheet's definitions are evaluated among:
//
//   slide        the slide being styled («slide.onlyHeader»)
//   colorScheme  the theme's colour scheme («colorScheme.textColor»)
//   update(a, b) style a with every field that style b sets laid over it
//   if(c, x, y)  x when c reads as true, else y (both already evaluated)
//   bold 2, italic 1      font traits, for «style» and «removeStyle»
//   center 2, left 0      alignments
//   true 1, false 0
//   every definition of the "stylesheet" object, in source order (a later
//   one replaces an earlier one of the same name, and may replace any name
//   above)
//
// Dictionary literals evaluate to text styles: each of the accepted keys
// sets one TextStyle field; other keys are ignored unevaluated.

#include "model/Slide.h"
#include "themes/CustomVariant.h"

#include "Orvex/Environment.h"
#include "Orvex/Stylesheet.h"

#include <memory>

namespace sm {

// The slide's facts as scripts read them: "onlyQuote", "leftImage",
// "rightImage", "onlyHeader" and "onlyImages", each 1 or 0.
class SlideStylesheetBridge final : public orvex::HostObject, public orvex::StylesheetBridge {
public:
    explicit SlideStylesheetBridge(SlidePtr slide) : m_slide(std::move(slide)) {}
    orvex::Value valueForStylesheetKey(const QString& key) const override;

private:
    SlidePtr m_slide;
};

orvex::Environment customStylesheetEnvironment(const SlidePtr& slide, const std::shared_ptr<const CustomVariant>& colorScheme,
                                               const orvex::StylesheetObject& stylesheet);

// The text style of a dictionary literal (the environment's dictionary evaluator).
orvex::Value textStyleFromDictionary(const orvex::DictionaryExpression& dictionary, const orvex::Environment& environment,
                                     orvex::Evaluation& evaluation);

} // namespace sm
