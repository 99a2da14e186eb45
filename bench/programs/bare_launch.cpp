// What the game's launch is measured against: a program that starts the libraries the menu
// stands on, as the game starts them (SDL2 and SDL2_ttf, PNG images, a settings file in SQLite,
// libcurl's transfers), and quits. Its one argument is a fresh folder for the settings file.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) != IMG_INIT_PNG) return 1;
  sqlite3* db = nullptr;
  std::string file = std::string(argv[1]) + "/settings.db";
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value) WITHOUT ROWID", nullptr,
                   nullptr, nullptr) != SQLITE_OK)
    return 1;
  sqlite3_close(db);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* transfers = curl_multi_init();
  curl_multi_cleanup(transfers);
  curl_global_cleanup();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
