#include "platform/web/web_origin.h"

#include <gtest/gtest.h>

#include "platform/web/message_budget.h"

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

TEST(WebOrigin, OnlyWebMailAndStoreAddressesMayBeOpenedOutside) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://play.example/store", true},
      {"HTTP://maker.example/x", true},
      {"mailto:team@maker.example", true},
      {"market://details?id=com.example", true},
      {"http:nohost", false},
      {"https:///path", false},
      {"ssh://host/x", false},
      {"smb://host/share", false},
      {"tel:123", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"custom-scheme:thing", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::mayOpenOutside(c.url), c.allowed) << c.url;
}

TEST(MessageBudget, LetsABurstThroughThenAFewASecond) {
  engine::MessageBudget budget;
  int passed = 0;
  for (int i = 0; i < 100; ++i) passed += budget.take(0);
  EXPECT_EQ(passed, static_cast<int>(engine::MessageBudget::kBurst));
  EXPECT_EQ(budget.takeDropped(), 100u - passed);
  EXPECT_EQ(budget.takeDropped(), 0u);
  // Two seconds of flooding later: two seconds' worth more, however many were sent.
  passed = 0;
  for (int i = 1; i <= 2000; ++i) passed += budget.take(i * 1000);
  EXPECT_EQ(passed, static_cast<int>(2 * engine::MessageBudget::kPerSecond));
}

}  // namespace
