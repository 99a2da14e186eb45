// The consent popup and the install report in the page, in headless Chromium against the
// stand-in for the maker's servers: a Spanish player's answer, the device id the page makes and
// the registration are kept in the browser's storage, so the next launch asks nothing, sends
// nothing and is the same device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/browser/stand_in_page.h"
#include "tests/house/house_first_launch.h"
#include "tests/net/local_servers.h"

namespace {

using namespace page_test;
using house_test::count;
using house_test::countRows;
using house_test::lineStarting;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string kReport = "aaa ZelAnalyticaController-99: ";

class PageConsentTest : public StandInPageTest {
 protected:
  void SetUp() override { startStandIn(house_test::kAppConfig); }
};

TEST_F(PageConsentTest, TheAnswerTheDeviceIdAndTheRegistrationAreKeptForTheNextLaunch) {
  frente_test::PageConsole first = launch({R"(0.5 wait panelGDPR 20
0.6 shot consent_es.png
0.8 tap rechazar
1.0 quit
)"});
  keepShots(first);
  const std::string log = consoleText(first);
  ASSERT_EQ(first.endStatus(), 0) << log;
  const std::string id = expectSpanishConsentAndRegistration(log);
  ASSERT_EQ(id.size(), 16u) << log;
  EXPECT_THAT(lineStarting(log, kReport), HasSubstr("&c=ES&l=es&d=" + id + "&v=1"));
  EXPECT_THAT(storedSettings(),
              AllOf(HasSubstr("GDPR_Aceptado\tint\t2\n"), HasSubstr("registrada\tint\t1\n")));

  Launch next{"2.0 quit\n"};
  next.fresh = false;
  frente_test::PageConsole second = launch(next);
  const std::string again = consoleText(second);
  ASSERT_EQ(second.endStatus(), 0) << again;
  EXPECT_EQ(loggedDeviceId(again), id) << again;
  EXPECT_THAT(again, Not(HasSubstr(kReport)));
  // The refusal stands: no popup, and AdMob is asked for ads that are not personalised.
  EXPECT_EQ(count(again, "YOQUESE: Aceptado 2"), 1u);
  EXPECT_THAT(again, Not(HasSubstr("YOQUESE: EU")));
  EXPECT_THAT(again, HasSubstr("AdMob (simulated): loading interstitial "
                               "ca-app-pub-3940256099942544/1033173712, extras npa=1"));
  EXPECT_THAT(again, Not(HasSubstr(", no extras")));
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM installs WHERE device = ?1", id), 1);
  EXPECT_EQ(countRows(db, "SELECT COUNT(*) FROM installs WHERE device <> ?1", id), 0);
}

// An answer other than "recibido" registers nothing: the next launch reports again, with the
// same device id.
TEST_F(PageConsentTest, AReportTheServerDidNotTakeIsSentAgainAtTheNextLaunch) {
  std::mutex lock;
  std::vector<std::string> devices;
  nettest::LocalHttpServer analytics{[&](httplib::Server& s) {
    s.Get("/analytic-recieve", [&](const httplib::Request& request, httplib::Response& r) {
      std::lock_guard<std::mutex> held(lock);
      devices.push_back(request.get_param_value("d"));
      r.set_header("Access-Control-Allow-Origin", "*");
      r.set_content("<html>Service Unavailable</html>", "text/html");
    });
  }};
  Launch garbage{"2.0 quit\n"};
  garbage.analyticsServer = analytics.url("");
  frente_test::PageConsole first = launch(garbage);
  ASSERT_EQ(first.endStatus(), 0) << consoleText(first);
  EXPECT_THAT(consoleText(first),
              HasSubstr("aaa ZelAnalyticaController-118: instalación NO registrada: "
                        "<html>Service Unavailable</html>"));
  garbage.fresh = false;
  frente_test::PageConsole second = launch(garbage);
  ASSERT_EQ(second.endStatus(), 0) << consoleText(second);
  std::lock_guard<std::mutex> held(lock);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0], devices[1]);
  EXPECT_EQ(devices[0], loggedDeviceId(consoleText(second)));
}

}  // namespace
