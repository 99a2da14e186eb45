// Reading the maker's campaign reply and rotating through the campaigns.
#include <gtest/gtest.h>

#include <map>

#include "house/zel_nuestra_controller.h"
#include "platform/core/random.h"
#include "platform/net/json_reader.h"

namespace {

using frente::ZelCampanya;
using frente::ZelNuestraController;
using Fin = ZelNuestraController::Fin;

// The optional keeps two outcomes apart: no list at all, when the reply holds no campaigns, and a
// list whose slots can still be null, when the reading stopped part of the way through.
std::optional<ZelNuestraController::Campanyas> leer(const std::string& json) {
  return ZelNuestraController::GetCampanyasFromJson(engine::JsonNode::parse(json));
}

std::string campanya(const std::string& id, const std::string& tipos) {
  std::string recursos;
  int n = 0;
  for (char t : tipos) {
    const char* tipo = t == 'B' ? "Banner" : t == 'I' ? "Interstitial" : "Incentivado";
    if (!recursos.empty()) recursos += ",";
    // The condition reads n before the increment and the branch reads it after, so the first
    // creative has no number and the second gets "2". This keeps two creatives of the same kind
    // apart by id.
    recursos += R"({"id": ")" + id + "-" + t + (n++ ? std::to_string(n) : "") +
                R"(", "url": "http://x/)" + id + R"(", "tipo": ")" + tipo + R"("})";
  }
  return R"({"_id": ")" + id + R"(", "id_app": 3, "recursos": [)" + recursos + "]}";
}

TEST(NuestraCampanyas, RepliesWithoutCampaignsGiveNoList) {
  for (const char* reply : {"[]", "{}", "\"campañas\"", "42", "null"})
    EXPECT_FALSE(leer(reply)) << reply;
}

TEST(NuestraCampanyas, ReadsArraysAndObjectsOfCampaignsWithTheirConversions) {
  auto lista = leer(R"({"a": {"_id": 5, "id_app": "12.9", "recursos": [
        {"id": "r1", "url": "http://p/1", "tipo": "Banner", "plataforma": "Android"},
        {"id": 2, "url": "http://p/2", "tipo": "banner"},
        "not a creative"]},
      "b": {"id_app": "doce", "recursos": {"x": {"tipo": "Interstitial"}}},
      "c": {"_id": null, "recursos": [{"tipo": "Incentivado"}]}})");
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->size(), 3u);
  const ZelCampanya& a = *(*lista)[0];
  EXPECT_EQ(a.id, "5");
  EXPECT_EQ(a.id_app, 12);
  // The plain string in the array still takes a place among the creatives, as one with an empty
  // kind, so there are three.
  ASSERT_EQ(a.recursos.size(), 3u);
  EXPECT_EQ(a.recursos[1]->id, "2");
  EXPECT_EQ(a.banners.size(), 1u) << "a lower-case kind belongs to no list";
  EXPECT_EQ(a.recursos[2]->tipo, "");
  EXPECT_EQ(a.banners[0].get(), a.recursos[0].get()) << "the lists share the creatives";
  const ZelCampanya& b = *(*lista)[1];
  // A missing _id reads as "0", while the explicit null of the third campaign reads as an empty
  // id.
  EXPECT_EQ(b.id, "0");
  EXPECT_EQ(b.id_app, 0) << "letters read as 0";
  EXPECT_EQ(b.inters.size(), 1u);
  const ZelCampanya& c = *(*lista)[2];
  EXPECT_EQ(c.id, "");
  // A missing id_app gives -1, which differs from the 0 that unreadable text gives.
  EXPECT_EQ(c.id_app, -1);
  EXPECT_EQ(c.incentivados.size(), 1u);
}

TEST(NuestraCampanyas, AnUnreadableCampaignEndsTheReadingAndLeavesEmptySlots) {
  for (const char* broken : {R"({"_id": "x"})", R"({"_id": "x", "recursos": []})"}) {
    auto lista = leer("[" + campanya("1", "B") + "," + campanya("2", "I") + "," + broken + "," +
                      campanya("4", "B") + "," + campanya("5", "B") + "]");
    ASSERT_TRUE(lista);
    // The list gets its length from the reply before the slots are filled: five entries give five
    // slots, though only two were read.
    ASSERT_EQ(lista->size(), 5u);
    EXPECT_TRUE((*lista)[0] && (*lista)[1]);
    // Campaigns 4 and 5 are well formed, but they come after the broken one and so stay null.
    EXPECT_FALSE((*lista)[2] || (*lista)[3] || (*lista)[4]) << broken;

    // Once the rotation reaches the empty slot it fails there for good.
    ZelNuestraController nuestra;
    nuestra.campanyas = lista;
    // These two picks move the index from 0 to 1 and then to 2, the empty slot.
    EXPECT_EQ(nuestra.rotar(&ZelCampanya::getBanner).fin, Fin::Elegido);
    EXPECT_EQ(nuestra.rotar(&ZelCampanya::getInter).fin, Fin::Elegido);
    // A failure leaves the index where it was, so each further call meets the same null slot and
    // the rotation does not wrap round to campaign 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nuestra.rotar(&ZelCampanya::getBanner).fin, Fin::Fallido);
    EXPECT_EQ(nuestra.indiceCampanya, 2);
  }
}

TEST(NuestraCampanyas, TheRotationSharesOneIndexAcrossKinds) {
  ZelNuestraController nuestra;
  EXPECT_EQ(nuestra.rotar(&ZelCampanya::getBanner).fin, Fin::Fallido) << "no reply yet";

  nuestra.campanyas = leer("[" + campanya("solo", "BI") + "]");
  // With a single campaign the index wraps to 0 after each pick, so the same one is chosen again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nuestra.rotar(&ZelCampanya::getInter).fin, Fin::Elegido);
  EXPECT_EQ(nuestra.indiceCampanya, 0);

  // Three campaigns without interstitials: from 1 it tries 1, 2, 0, 1 and ends on 2.
  nuestra.campanyas =
      leer("[" + campanya("0", "B") + "," + campanya("1", "B") + "," + campanya("2", "R") + "]");
  nuestra.indiceCampanya = 1;
  // Agotado means that campaigns were searched and none had the kind; Fallido is kept for a
  // missing list or a null slot. The index still moves with each try, which is why it ends on 2
  // and not back on 1.
  EXPECT_EQ(nuestra.rotar(&ZelCampanya::getInter).fin, Fin::Agotado);
  EXPECT_EQ(nuestra.indiceCampanya, 2);

  // A banner from campaign 0 moves the index to 1, where the next interstitial search starts.
  nuestra.indiceCampanya = 0;
  auto banner = nuestra.rotar(&ZelCampanya::getBanner);
  EXPECT_EQ(banner.campanya->id, "0");
  EXPECT_EQ(nuestra.indiceCampanya, 1);
  // The search starts at 1, passes over campaign 1, which has only a banner, and takes the
  // rewarded page of campaign 2. The index then wraps from 2 to 0.
  auto premio = nuestra.rotar(&ZelCampanya::getIncentivado);
  EXPECT_EQ(premio.campanya->id, "2");
  EXPECT_EQ(premio.recurso->id, "2-R");
  EXPECT_EQ(nuestra.indiceCampanya, 0);
}

TEST(NuestraCampanyas, TwoBannersOfACampaignShowAboutHalfTheTimeEach) {
  // A fixed seed makes the draws repeat, so the tolerance below cannot fail by chance on some
  // runs.
  engine::Random::seed(7);
  auto lista = leer("[" + campanya("c", "BB") + "]");
  std::map<std::string, int> vistos;
  for (int i = 0; i < 2000; ++i) vistos[(*lista)[0]->getBanner()->id]++;
  ASSERT_EQ(vistos.size(), 2u);
  // With 2000 even draws the standard deviation is about 22, so 120 allows more than five of them
  // and still catches a clear bias.
  for (auto& [id, veces] : vistos) EXPECT_NEAR(veces, 1000, 120) << id;
}

}  // namespace
