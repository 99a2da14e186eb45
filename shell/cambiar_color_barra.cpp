/*
 * Recolours an image once, on Awake; without an image it does nothing.
 */
#include "shell/cambiar_color_barra.h"

#include "platform/ui/image.h"

namespace frente {

void cambiarColorBarra::Awake() {
  if (auto* image = GetComponent<engine::Image>()) image->color = {0.616f, 0.902f, 0.165f, 1.0f};
}

}  // namespace frente
