/*
 * Copies the label's visibility and fade to the pill every frame.
 */
#include "shell/toast_backdrop.h"

namespace frente {

void ToastBackdrop::Update() {
  if (!label || !pill) return;
  pill->setEnabled(label->enabled());
  // Alphas multiply: 0.8 with a label at 0.5 gives 0.4.
  pill->color = colour.withAlpha(colour.a * label->color.a);
}

}  // namespace frente
