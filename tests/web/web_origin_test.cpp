#include "platform/web/web_origin.h"

#include <gtest/gtest.h>

namespace {

TEST(WebOrigin, IsSchemeHostAndPortWithoutDefaultPorts) {
  struct Case {
    const char* url;
    const char* origin;
  } cases[] = {
      {"http://127.0.0.1:47801/publi/x.html?a=1", "http://127.0.0.1:47801"},
      {"HTTP://Maker.Example/x", "http://maker.example"},
      {"http://maker.example:80/x", "http://maker.example"},
      {"https://maker.example:443", "https://maker.example"},
      {"https://maker.example:8443/", "https://maker.example:8443"},
      {"http://user:secret@maker.example/x", "http://maker.example"},
      {"http://[::1]:8080/x", "http://[::1]:8080"},
      {"file:///data/page.html", "file://"},
      {"about:blank", "about:"},
      {"no scheme at all", ""},
      {"/relative/path", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::webOrigin(c.url), c.origin) << c.url;
}

TEST(WebOrigin, OnlyOwnOriginsAndNonWebPagesStayInTheView) {
  std::vector<std::string> own{"http://127.0.0.1:47801"};
  EXPECT_TRUE(engine::staysInView("http://127.0.0.1:47801/vep/htmls/a.html", own));
  EXPECT_TRUE(engine::staysInView("about:blank", own));
  EXPECT_FALSE(engine::staysInView("http://127.0.0.1:47802/", own));
  EXPECT_FALSE(engine::staysInView("https://play.example/store", own));
  EXPECT_FALSE(engine::staysInView("file:///data/frente/page.html", own));
  EXPECT_FALSE(engine::staysInView("", own));
}

}  // namespace
