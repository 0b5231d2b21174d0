// The undo confirmation against the real wallet and economy values: its texts and layout, Ok
// only while the balance covers the price (decided once), and the answers.
#include "controller/Dialogs/UndoMoveDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/core/EconomyManager.h"
#include "common/manager/ui/LevelManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Gives the tests a known undo price and records each answer the dialog reports.
class UndoMoveDialogTest : public testing_support::WalletDialogTest {
  protected:
    // An undo price of `price`: the current deal (deal 2 on a fresh install) costs that much
    // and one undo costs one deal's price.
    static void setUndoPrice(int price) {
        // The query below changes only deal 2, so the price would not apply if another deal were
        // current.
        ASSERT_EQ(LevelManager::getInstance()->getCurrentSubLevel(), 2);
        DatabaseManager::getInstance()->executeQuery(
            "UPDATE level_cost SET cost = ? WHERE level = 2", {price});
        // With a coefficient of 1 the undo price equals the deal's cost, so tests can name the
        // price directly.
        EconomyManager::setUndoCoefficient(1.0f);
        // Read back through the economy code, so a price that did not take effect stops the set-up
        // here and not in a later check.
        ASSERT_EQ(EconomyManager::getUndoCoinsCount(), price);
    }

    // Opens the dialog on the scene, recording its answers.
    UndoMoveDialog* open() {
        // The callback only records. The dialog therefore stays on the scene until the test hides
        // it.
        UndoMoveDialog* dialog = UndoMoveDialog::create();
        dialog->setCallback([this](bool confirmed) { answers.push_back(confirmed); });
        scene->addChild(dialog);
        dialog->showDialog();
        step();
        return dialog;
    }
    // Buttons are found by their order among the dialog's children: Ok first, then close.
    static QNButton* okOf(const UndoMoveDialog* dialog) { return childrenOf<QNButton>(dialog)[0]; }
    static QNButton* closeOf(const UndoMoveDialog* dialog) {
        return childrenOf<QNButton>(dialog)[1];
    }

    // Kept across all dialogs opened in one test, in the order the answers came.
    std::vector<bool> answers;
};

TEST_F(UndoMoveDialogTest, ShowsTheChargeInWordsAndFigures) {
    setUndoPrice(5);
    setBalance(100);
    UndoMoveDialog* dialog = open();
    const std::vector<eng::Node*> nodes = contentOf(dialog);
    // The order is background, title, rule, charge in words, picture, charge in figures, rule, Ok,
    // close. The indexes below rely on it.
    ASSERT_EQ(nodes.size(), 9u);  // the background picture first

    struct Text {
        std::size_t index;
        const char* text;
        Vec2 position;
    };
    // The price of 5 must appear both in the sentence and, with a minus sign, in the figure.
    const Text texts[] = {{1, "TAKE A STEP BACK", Vec2(0, 175)},
                          {3, "You will be charged 5 coins", Vec2(0, 120)},
                          {5, "-5", Vec2(80, 35)}};
    for (const Text& t : texts) {
        auto* label = dynamic_cast<eng::Label*>(nodes[t.index]);
        ASSERT_NE(label, nullptr) << t.text;
        EXPECT_EQ(label->getString(), t.text);
        EXPECT_EQ(label->getPosition(), t.position) << t.text;
        EXPECT_EQ(label->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(label->getSystemFontSize(), 30);
        EXPECT_EQ(label->getTextColor(), eng::Rgba(0, 0, 0, 255));
        EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Center);
    }
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(0, 150));  // the rules
    EXPECT_EQ(nodes[6]->getPosition(), Vec2(0, -125));
    EXPECT_EQ(nodes[2]->getScale(), 0.4f);
    EXPECT_EQ(nodes[4]->getContentSize(), eng::Size(240, 180));  // "dialog_undo@2x.png"
    // Half size, so the 240 by 180 picture covers 120 by 90.
    EXPECT_EQ(nodes[4]->getScale(), 0.5f);

    QNButton* ok = okOf(dialog);
    EXPECT_EQ(nodes[7], ok);
    EXPECT_EQ(ok->getPictureFile(QNButton::Look::Normal), "dialog_button_normal@2x.png");
    EXPECT_EQ(ok->getScale(), 0.4f);
    EXPECT_EQ(ok->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(ok->getPosition(), Vec2(0, -210));
    EXPECT_EQ(ok->getTTFTitle()->getString(), "Ok");
    EXPECT_EQ(ok->getTTFTitle()->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(ok->getTTFTitle()->getSystemFontSize(), 70);
    EXPECT_EQ(ok->getTTFTitle()->getPosition(), Vec2(200, 65));
    QNButton* close = closeOf(dialog);
    EXPECT_EQ(nodes[8], close);
    EXPECT_EQ(close->getPictureFile(QNButton::Look::Normal), "menu_close_button@2x.png");
    EXPECT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getPosition(), Vec2(250, 180));
}

TEST_F(UndoMoveDialogTest, OkTakesTouchesOnlyWhenTheBalanceCoversThePrice) {
    struct Case {
        int balance;
        bool okEnabled;
    };
    // Around the price of 25: one coin short, exactly enough, and plenty. The middle case shows
    // that an equal balance is sufficient.
    const Case cases[] = {{24, false}, {25, true}, {300, true}};
    setUndoPrice(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        setBalance(c.balance);
        // The list is shared by the three dialogs, so each case starts it empty.
        answers.clear();
        UndoMoveDialog* dialog = open();
        QNButton* ok = okOf(dialog);
        EXPECT_EQ(ok->isEnabled(), c.okEnabled);
        EXPECT_EQ(ok->getLook(), c.okEnabled ? QNButton::Look::Normal : QNButton::Look::Disabled);
        EXPECT_EQ(ok->getPictureFile(QNButton::Look::Disabled), "dialog_button_selected@2x.png");
        // Ok is tapped even when disabled, to show that it then reports nothing. At 24 coins only
        // the close button's false arrives; at 25 both true and false do.
        tap(ok);
        tap(closeOf(dialog));
        EXPECT_EQ(answers,
                  c.okEnabled ? std::vector<bool>({true, false}) : std::vector<bool>({false}));
        // The dialog never hides itself.
        EXPECT_EQ(dialog->getParent(), scene);
        // Hidden by the test, so that the next case does not open its dialog over this one.
        dialog->hideDialog();
    }
}

TEST_F(UndoMoveDialogTest, ThePriceAndOkStayAsBuiltWhileTheBalanceChanges) {
    setUndoPrice(25);
    // 10 coins do not cover 25, so the dialog is built with Ok disabled.
    setBalance(10);
    UndoMoveDialog* dialog = open();
    // 500 coins would cover either price, but the open dialog must not look again.
    setBalance(500);
    setUndoPrice(40);
    step();
    EXPECT_FALSE(okOf(dialog)->isEnabled());
    tap(okOf(dialog));
    EXPECT_TRUE(answers.empty());
    const auto labels = childrenOf<eng::Label>(dialog);
    // Still 25, not the new price of 40. Index 1 is the second label, after the title.
    EXPECT_EQ(labels[1]->getString(), "You will be charged 25 coins");
}

TEST_F(UndoMoveDialogTest, TheOpenersCallbackHidesTheDialog) {
    setUndoPrice(25);
    // Exactly the price, the smallest balance that enables Ok.
    setBalance(25);
    UndoMoveDialog* dialog = UndoMoveDialog::create();
    // The opener hides the dialog from inside its own button's callback, so the dialog must cope
    // with being removed while it is still handling the touch.
    dialog->setCallback([dialog, this](bool confirmed) {
        answers.push_back(confirmed);
        dialog->hideDialog();
    });
    scene->addChild(dialog);
    dialog->showDialog();
    step();
    tap(okOf(dialog));
    EXPECT_EQ(answers, std::vector<bool>({true}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
