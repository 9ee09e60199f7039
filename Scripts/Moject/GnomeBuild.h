#pragma once
#include "Engine/Core/Ref.h"

#include <vector>

namespace Tidewold {

class Goods;
class GsEPGnome;
class GsEleTimer;

// A gnome's share in building a home unit or a castle: its time taken off the job, the second it
// stays inside, its return beside the building and its place in a save while it is away. The
// building owns one and keeps its "a gnome is inside" flag in step with it.
class GnomeBuild {
public:
    static constexpr float Pause = 1.f;

    GnomeBuild(Goods& owner, bool& nowGnome, const char* kind) : m_Owner(owner), m_NowGnome(nowGnome), m_Kind(kind) {}
    ~GnomeBuild();
    GnomeBuild(const GnomeBuild&) = delete;
    GnomeBuild& operator=(const GnomeBuild&) = delete;

    // The open build tip would start the job again with a worker and lose the gnome's time.
    static void CloseBuildTip(const Goods* building);

    // Takes what the gnome can give off the running job and hides it for the pause.
    void Spend(GsEleTimer& timer, GsEPGnome& gnome);
    // Forgets every gnome away (a pooled building coming back as another).
    void Reset();
    // A save while gnomes are away writes each under a free cell beside the building, the first
    // under the one it would land on.
    void Save();
    int Pending() const { return static_cast<int>(m_Gnomes.size()); }

private:
    struct Back {
        Engine::Ref<GsEPGnome> gnome;
        bool paused = true;
        bool logged = false;
    };

    void PauseOver(GsEPGnome* gnome);
    // Puts the waiting gnomes back beside the building while a cell there is open; the rest try next second.
    void Land();
    void ScheduleLand();

    Goods& m_Owner;
    bool& m_NowGnome;
    const char* m_Kind;
    std::vector<Back> m_Gnomes;
    bool m_LandScheduled = false;
};

} // namespace Tidewold
