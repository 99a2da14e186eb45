#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace frente {

// The category screen: a picture per category that the player switches on and off. The
// selection is stored in "categorias" in the order it was made, at most "VideoVisto" + 3 at
// once; asking for more opens the rewarded-video offer.
class categoriasScript : public engine::Component {
 public:
  // One picture per category, indexed by id (0, the player's own list, to 29).
  std::vector<engine::Image*> categorias;
  engine::GameObject* panelVideo = nullptr;
  std::vector<int32_t> categoriasSeleccionas;
  std::string sCategorias;

  void Awake() override;

  void marcarCategoria(int32_t i);
  void VerVideo();
  bool ComprobarSiEnLista(const std::string& enlista);
  void QuitarDeLista(const std::string& quitar);
  void startGame();
  void back();

 private:
  void showPicture(int32_t i, bool on);
};

}  // namespace frente
