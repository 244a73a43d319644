// The items a slide makes: one per element in slide order, the footer and
// the slide number last, joined into one footer when the stylesheet asks;
// and the tree they are put in.

#include "rendering/items/SlideElementViews.h"
#include "model/SlideDisplayMode.h"
#include "model/SlideElementType.h"
#include "rendering/text/SlideTextElementView.h"
#include "themes/AbstractStylesheet.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

// Overrides nothing and passes null for both pointers, so the items show the base class's
// behaviour plus whatever a test sets.
class BareStylesheet : public AbstractStylesheet {
public:
    BareStylesheet()
        : AbstractStylesheet(nullptr, nullptr, AspectRatio::Ratio16x9)
    {
    }
};

SlideElementPtr footer(const QString& text)
{
    return SlideElement::footerWithChildren({SlideElement::paragraphWithChildren({SlideElement::textWithString(text)})});
}

QString textOf(const SlideElementView& view)
{
    // The cast gives null for an item of another kind. The marker then makes the comparison fail
    // with a readable value instead of a null dereference.
    const auto* text = qobject_cast<const SlideTextElementView*>(&view);
    return text ? text->text().string() : QStringLiteral("<no text>");
}

TEST(SlideElementViewsTest, FooterAndSlideNumberComeLastAndJoinUnderASuffix)
{
    struct Case {
        const char* name;
        SlideElements children;
        std::optional<QString> suffix;
        QStringList texts;
    };
    const SlideElementPtr header = SlideElement::headerWithLevel(1, {SlideElement::textWithString(QStringLiteral("Title"))}, false);
    const SlideElementPtr number = SlideElement::slideNumberWithIndex(QStringLiteral("3"));
    // The first two rows list the header last, so the expected order cannot come from the input
    // order. Joined, the number leads: "3", the suffix, then "Intro". Of two footers the later one
    // shows. A number without a footer stays "3" with no tab, so the suffix needs both texts.
    const Case cases[] = {
        {"separate", {footer(QStringLiteral("Intro")), number, header}, std::nullopt, {"Title", "Intro", "3"}},
        {"joined", {footer(QStringLiteral("Intro")), number, header}, QStringLiteral(" \u2014 "), {"Title", "3 \u2014 Intro"}},
        {"the later footer", {footer(QStringLiteral("First")), header, footer(QStringLiteral("Second"))}, std::nullopt, {"Title", "Second"}},
        {"number alone", {header, number}, QStringLiteral("\t"), {"Title", "3"}},
        {"neither", {header}, QStringLiteral(" \u2014 "), {"Title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stylesheet = std::make_shared<BareStylesheet>();
        stylesheet->setConsolidatedSlideNumberSuffix(c.suffix);
        const auto slide = Slide::slideWithChildren(c.children, {}, SlideOptions());
        const SlideElementViewList views = elementViewsOfSlide(*slide, stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
        QStringList texts;
        for (const auto& view : views)
            texts.append(textOf(*view));
        EXPECT_EQ(texts, c.texts);
        // Only the "joined" row gets in here. Its single item carries the footer element, not the
        // slide number's, so a search by isFooterElement() still finds it.
        if (c.suffix && c.texts.size() == 2 && c.texts.back().contains(QLatin1String("Intro"))) {
            EXPECT_TRUE(views.back()->element()->isFooterElement());
        }
    }
}

TEST(SlideElementViewsTest, KindsWithoutTheirOwnItemsNeedNoRoomAndCodeShowsItsText)
{
    auto stylesheet = std::make_shared<BareStylesheet>();
    const SlideElementPtr media = SlideElement::mediaGroupWithChildren({SlideElement::imageWithPath(QStringLiteral("a.png"), std::nullopt)});
    const SlideElementPtr code = SlideElement::codeBlockWithString(QStringLiteral("int main() {}"), QStringLiteral("cpp"));
    const auto view = elementView(media, stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    // Null is the expected result: elementView() still returns an item for a media group, but
    // callers must not take it for a text item.
    EXPECT_EQ(qobject_cast<SlideTextElementView*>(view.get()), nullptr);
    EXPECT_EQ(view->intrinsicContentSizeForContainerSize(QSizeF(1000, 1000)), QSizeF(0, 0));
    // A formula is text: one attachment from the asset cache, empty until
    // the formula has been typeset.
    const auto mathView = elementView(SlideElement::mathWithFormula(QStringLiteral("x^{2}\\not\\typeset")), stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    const auto* mathText = qobject_cast<SlideTextElementView*>(mathView.get());
    // The test has to stop here on failure, because the next lines dereference this pointer and
    // read the attributes at index 0.
    ASSERT_NE(mathText, nullptr);
    ASSERT_EQ(mathText->text().length(), 1);
    ASSERT_TRUE(mathText->text().attributesAt(0).attachment);
    EXPECT_TRUE(mathText->text().attributesAt(0).attachment->cellSize().isEmpty());
    const auto codeView = elementView(code, stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    EXPECT_EQ(textOf(*codeView), QStringLiteral("int main() {}"));
    // Empty text needs no room either, rather than an invalid size.
    const auto empty = elementView(SlideElement::paragraphWithChildren({}), stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    EXPECT_EQ(empty->intrinsicContentSizeForContainerSize(QSizeF(1000, 1000)), QSizeF(0, 0));
}

TEST(SlideElementViewsTest, ItemTreeKeepsChildrenInOrderAsTheyComeAndGo)
{
    // The tree works with raw pointers while the vector below owns the items. Declared later, the
    // vector is destroyed first, so its items go while their parent still exists.
    SlideElementView parent(nullptr, nullptr);
    std::vector<std::unique_ptr<SlideElementView>> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(std::make_unique<SlideElementView>(nullptr, nullptr));
        items.back()->setTag(i);
    }
    const auto tags = [&] {
        std::vector<qint64> result;
        for (const SlideElementView* child : parent.childViews())
            result.push_back(child->tag());
        return result;
    };
    parent.addChildView(items[0].get());
    parent.addChildView(items[1].get());
    // Without a sibling, Below puts the item first in the list. The five calls give {0}, {0, 1},
    // {2, 0, 1}, {2, 3, 0, 1} and {2, 3, 0, 4, 1}.
    parent.addChildView(items[2].get(), SlideElementView::Placement::Below);
    parent.addChildView(items[3].get(), SlideElementView::Placement::Above, items[2].get());
    parent.addChildView(items[4].get(), SlideElementView::Placement::Below, items[1].get());
    EXPECT_EQ(tags(), (std::vector<qint64>{2, 3, 0, 4, 1}));

    // Removal only detaches: the vector keeps the item alive, so its parent can still be asked for
    // afterwards.
    items[0]->removeFromParentView();
    EXPECT_EQ(tags(), (std::vector<qint64>{2, 3, 4, 1}));
    EXPECT_EQ(items[0]->parentView(), nullptr);
    parent.addChildView(items[1].get(), SlideElementView::Placement::Below, items[3].get());
    EXPECT_EQ(tags(), (std::vector<qint64>{2, 1, 3, 4})) << "an item added again moves";
    // The item's destructor has to take it out of the parent's list, or tags() would read a
    // dangling pointer.
    items[4].reset();
    EXPECT_EQ(tags(), (std::vector<qint64>{2, 1, 3})) << "a destroyed item leaves";
    // Item 4 is null by now and item 0 has no parent, so removal must also be harmless outside a
    // tree.
    for (const auto& item : items)
        if (item)
            item->removeFromParentView();
    EXPECT_TRUE(parent.childViews().empty());
}

} // namespace
} // namespace sm::test
