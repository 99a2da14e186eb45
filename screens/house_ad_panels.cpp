// The house-ad adapter's object: the interstitial, banner and rewarded panels it shows its pages
// with, and their close buttons.
#include "screens/house_ad_panels.h"
#include "ads/ad_settings.h"
#include "house/zel_nuestra_controller.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "screens/widgets.h"
#include "shell/look.h"

namespace frente {
namespace {

using namespace widgets;

// A round close button; the controller sizes and places it (ajustarBotonCerrar).
GameObject& botonCerrar(GameObject& parent, const char* name, std::function<void()> action) {
  GameObject& boton = parent.createChild(name);
  auto& fondo = panel(boton, look::kButton);
  auto& button = boton.AddComponent<engine::Button>();
  button.targetGraphic = &fondo;
  button.onClick.AddListener(std::move(action));
  icon(fill(boton.createChild("icono"), 0.22f * 88, 0.22f * 88, 0.22f * 88, 0.22f * 88),
       "UI/icon_close", look::kPanelDark);
  return boton;
}

// The rewarded strip says what the countdown is for while it runs, and how to collect the
// reward once it is over.
class RewardStripCaption : public engine::Component {
 public:
  const GameObject* contador = nullptr;
  GameObject* waiting = nullptr;
  GameObject* ready = nullptr;
  void Update() override {
    bool locked = contador->activeSelf();
    waiting->SetActive(locked);
    ready->SetActive(!locked);
  }
};

// The rewarded panel: the strip with a word on the reward, `franja` high, and the close button,
// covered by the countdown while the page is locked.
void addRewardedPanel(GameObject& objeto, ZelNuestraController& nuestra, float franja) {
  GameObject& incentivado = fill(objeto.createChild("PanelIncentivado"));
  nuestra.rewardedPanel = &incentivado;
  GameObject& barra = place(incentivado.createChild("barra"), kTop, {0, 0}, {0, franja});
  barra.rect().anchorMin = {0, 1};
  barra.rect().anchorMax = {1, 1};
  plate(barra, look::kPanelDark);
  auto caption = [&](const char* name, const char* english, const char* spanish) -> GameObject& {
    GameObject& o = fill(barra.createChild(name), franja * 1.4f, 4, franja * 1.4f, 4);
    localLabel(o, english, spanish, franja * 0.36f, look::kCream);
    return o;
  };
  auto& strip = barra.AddComponent<RewardStripCaption>();
  strip.waiting = &caption("texto", "Your reward comes when the timer ends",
                           "Tu premio llega al acabar la cuenta");
  strip.ready = &caption("listo", "Close the page to collect your reward",
                         "Cierra la página para llevarte tu premio");
  GameObject& cerrar = botonCerrar(incentivado, "botonCerrarIncentivado",
                                   [&nuestra] { nuestra.clickCerrarIncentivado(); });
  nuestra.botonCerrarIncentivado = &cerrar;
  GameObject& contador = fill(cerrar.createChild("contador"));
  panel(contador, look::kAccent);
  label(fill(contador.createChild("texto")), "22", 32, look::kPanelDark);
  nuestra.contador = &contador;
  strip.contador = &contador;
  incentivado.SetActive(false);
}

}  // namespace

void montarNuestra(GameObject& objeto, const AdSettings& settings) {
  engine::World::BuildScope scope(objeto.world());
  fill(objeto);
  auto& nuestra = objeto.AddComponent<ZelNuestraController>();
  nuestra.adServer = settings.servers.adServer;
  nuestra.webServer = settings.servers.webServer;
  nuestra.carpetaAssets = FRENTE_ASSET_DIR;

  // The strip above full-screen pages is as high as the pages' top margin.
  const engine::DeviceInfo& device = *engine::services().device;
  float unidades =
      objeto.world().canvasSize().y / static_cast<float>(std::max(1, device.screenHeight));
  float franja = static_cast<float>(device.screenHeight / 16) * unidades;

  // The interstitial panel. Its own plate shades the game behind the page and takes its touches.
  GameObject& inter = fill(objeto.createChild("PanelInterstitial"));
  plate(inter, look::kPanelDark).setEnabled(false);
  nuestra.interstitialPanel = &inter;
  nuestra.pageHolder = &fill(inter.createChild("paginas"));
  nuestra.botonCerrarInterstitial =
      &botonCerrar(inter, "botonCerrarInterstitial", [&nuestra] { nuestra.clickCerrarInter(); });
  nuestra.botonCerrarInterstitial->SetActive(false);

  // The banner panel (house banners are pages along the bottom of the screen).
  nuestra.bannerPanel = &fill(objeto.createChild("PanelBanner"));
  nuestra.bannerPanel->SetActive(false);

  addRewardedPanel(objeto, nuestra, franja);
}

}  // namespace frente
