/*
 * Turns money into the label's text at start; without a label nothing is written.
 */
#include "game/station/MoneyCanvas.h"

#include <string>

#include "game/common/NumberText.h"

void MoneyCanvas::onStart() {
    engine::Label* label = moneytxt.get();
    if (label == nullptr) {
        return;
    }
    std::string text = "+";
    text += NumberText::Decimal(money);
    label->setText(text);
}
