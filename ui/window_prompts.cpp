/*
 * Supplies the prompts' texts and asks for path lengths.
 */
#include "ui/window_prompts.h"

#include "ui/texts.h"

namespace ui {

WindowPrompts::WindowPrompts() : QtPrompts(texts::DialogTexts()) {}

std::optional<QString> WindowPrompts::PathLength(QWidget* owner) {
  // The owner counts only when the dialog is made.
  if (!lengthDialog_) lengthDialog_ = new LengthDialog(owner);
  return lengthDialog_->AskLength();
}

}  // namespace ui
