#pragma once

#include <string>

#include "house/house_settings.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace frente {

// Collects the device and app data the maker's servers receive, reports a new installation once
// to the maker's analytics server, and starts the app-events SDK. Its class-level data lasts for
// the run and is read by the house ads and the consent popup. It lives on the menu screen, so it
// starts again each time the menu opens: the data step and the report are retried until they
// have worked once.
//
// Set in the layout: the fields of AnaliticaSettings (AppID, VersionCode), and analyticsServer.
class ZelAnaliticaController : public engine::Component, public AnaliticaSettings {
 public:
  // The maker's analytics server, such as "https://analytics.example".
  std::string analyticsServer;

  // Class-level data, with its values before the data step has run.
  static int IDApp;
  static std::string Version;
  static std::string app_name;
  static std::string plataforma;
  static std::string pais;
  static std::string idioma;
  static std::string id_telefono;
  static bool inicializada;

  void Awake() override;
  void Start() override;

  // The data step; false when a platform call failed part-way (the fields set so far stay).
  bool inicializarDatos();
  // Sends the new-installation report and waits for its answer across frames.
  void nuevaInstalacion();
  // The report's address.
  std::string direccionNuevaInstalacion() const;

  // Two-letter code of the device's system language ("ES", "IW" for Hebrew); "EN" for any
  // language outside the table.
  static std::string Get2LetterISOCodeFromSystemLanguage();
  // Logs one app event of that name with the value 1.0.
  static void RegistrarEventoFacebookAnalytics(const std::string& nombre_evento);
  // Completion of the SDK's start. Class-level: the SDK may finish after this screen has gone.
  static void InitCallback();
  // The SDK's hide/show handler: game time stands still while the SDK covers the game.
  static void OnHideUnity(bool isGameShown);

 private:
  engine::Routine registrar(std::string direccion);
};

}  // namespace frente
