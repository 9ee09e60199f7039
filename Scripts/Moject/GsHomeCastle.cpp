#include "Scripts/Moject/GsHomeCastle.h"

#include "Engine/Core/Log.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsEPGnome.h"

namespace Tidewold {

void GsHomeCastle::GALvl(int level) { m_GALvl = level; }
int GsHomeCastle::BuildTime() const { return m_IsNewbie ? DBuild.Time.x : DBuild.Time.y; }
int GsHomeCastle::BuildCoin() const { return m_IsNewbie ? DBuild.Coin.x : DBuild.Coin.y; }
int GsHomeCastle::BuildExp() const { return m_IsNewbie ? DBuild.Exp.x : DBuild.Exp.y; }

void GsHomeCastle::OnInit(const Json& json) { GsPlaceholder::OnInit(json); }
void GsHomeCastle::StatusCheck() {}
void GsHomeCastle::OnTapClick() {}
Goods::Json GsHomeCastle::ToData() { return GsPlaceholder::ToData(); }
void GsHomeCastle::SetStatus(GsStatus status) {
    Status = status;
    StatusCheck();
}

void GsHomeCastle::OnBuildByGnome(GsEPGnome* gnome) {
    if (!gnome) return;
    Engine::Log::Error("GsHomeCastle.OnBuildByGnome {}: the castle takes no gnome; {} goes back", Data().id,
                       gnome->Data().id);
    GWoldGameAR::BuildItemByGnome(this, gnome);
}

void GsHomeCastle::OnMaxHomeGen(GsHomeUnit* unit) { (void)unit; }
int GsHomeCastle::FillGridData() { return 0; }
void GsHomeCastle::FillCompleteCheck() {}
Engine::Vector3 GsHomeCastle::FillPosition(int index) const {
    (void)index;
    return Position();
}
void GsHomeCastle::FillGridIcon(Engine::SpritePtr icon, int index) {
    (void)icon;
    (void)index;
}
void GsHomeCastle::RestoreFill(const Json& json) { (void)json; }
void GsHomeCastle::RestoreBuild(const Json& json, int64_t end) {
    (void)json;
    (void)end;
}
void GsHomeCastle::RestoreGA(const Json& json, int64_t end) {
    (void)json;
    (void)end;
}
void GsHomeCastle::OnBuildComplete() {}
void GsHomeCastle::GBuildFaqShow() {}
void GsHomeCastle::GBuildTipsShow() {}

void GsHomeCastle::Update() {}
void GsHomeCastle::OnEnable() { GsPlaceholder::OnEnable(); }
void GsHomeCastle::OnDisable() { GsPlaceholder::OnDisable(); }

} // namespace Tidewold
