// The rating prompt: the question, then the store prompt, with Yes and No.
#include "controller/Dialogs/RateDialog.h"

#include "controller/Dialogs/DialogElements.h"
#include "engine/scene/Label.h"
#include "view/QNButton.h"
#include "view/ScreenElements.h"

namespace {

// Asks for a rating in two steps within one dialog. init() builds the two buttons and the
// question, and the same Yes button then serves both steps, with askedToRate telling onYes() which
// one it is in. No ends the dialog from either step.
const float kButtonTitleSize = 60;
const float kButtonTitlePaddingY = 10;
const float kQuestionLineWidth = 220;  // longer texts wrap

QNButton* makeAnswerButton(const char* colour, const char* title, eng::Vec2 position) {
    QNButton* button = elements::makeTitledButton(
        std::string("rate_dialog/rate_") + colour + "_normal@2x.png",
        std::string("rate_dialog/rate_") + colour + "_pressed@2x.png", elements::kRetinaScale,
        title, elements::kSemiBoldFont, kButtonTitleSize, kButtonTitlePaddingY);
    button->setPosition(position);
    return button;
}

}  // namespace

RateDialog* RateDialog::create() {
    return eng::createAutoreleased<RateDialog>();
}

RateDialog::RateDialog()
    : BaseDialogLayer("rate_dialog/rate_dialog_background@2x.png", kDefaultDimOpacity) {}

RateDialog::~RateDialog() = default;

bool RateDialog::init() {
    if (!BaseDialogLayer::init())
        return false;
    yesButton_ = makeAnswerButton("blue", "Yes", eng::Vec2(70, -55));
    noButton_ = makeAnswerButton("red", "No", eng::Vec2(-70, -55));
    questionLabel_ = dialogs::makeCentredText("Do you like Quindle Vantrel?", 25, eng::Vec2(0, 25));
    questionLabel_->setWidth(kQuestionLineWidth);
    addChild(yesButton_);
    addChild(noButton_);
    addChild(questionLabel_);
    setOnClickListneres();
    return true;
}

void RateDialog::setOnClickListneres() {
    dialogs::onTouchEnded(yesButton_, [this] { onYes(); });
    // No does not look at askedToRate, so it answers false before and after the first Yes.
    dialogs::onTouchEnded(noButton_, [this] { dialogs::answerThenHide(this, callback_, false); });
}

void RateDialog::onYes() {
    // The flag is tested before it is set: the first tap falls through to change the texts, and
    // the second tap finds it true and answers.
    if (askedToRate) {
        dialogs::answerThenHide(this, callback_, true);
        return;
    }
    questionLabel_->setString("Please rate and review in Market?");
    yesButton_->setTitleText("Ok", true);
    askedToRate = true;
}
