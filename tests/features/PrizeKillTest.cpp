// A daily prize claimed and the game killed with SIGKILL around the claim's commit, on a data folder:
// the next start either finds the prize paid once or offers it again, never both and never neither.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "engine/core/ProcessState.h"
#include "engine/storage/PreferenceStore.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CoffeeToGo.h"
#include "features/daily/DailyGift.h"
#include "features/daily/DailyRewardTimeControll.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/engine/storage/StorageTestSupport.h"

using namespace Hollowbean;
using engine::PlayerPrefs;
using PopUpType = PopUpManager::PopUpType;

namespace {

enum class Prize { CakeShop, Stand, DailyGift };

struct Case {
    const char* name;
    Prize prize;
    bool committed;  // killed after the claim's commit, else inside it just before COMMIT
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PrizeKillTest : public CafeTest, public testing::WithParamInterface<Case> {
  protected:
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    bool UseFolder() {
        if (!PlayerPrefs::OpenFile(dir_.path().string())) return false;
        PlayerPrefs::AttachTo(*engine_);
        return true;
    }
    // A returning player's café in the first town (the first start stores the gift's first date).
    void StartCafe() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(3);
    }
    // What the prize pays into: gems, or the first town's money for the stand.
    int Wallet() const {
        return GetParam().prize == Prize::Stand ? gm()->GetMoney()
                                                : static_cast<int>(GameProgress::GemsEarned());
    }
    int PrizeValue() const {
        switch (GetParam().prize) {
            case Prize::CakeShop:
                return 50;
            case Prize::Stand:
                return 30000;
            default:
                return 10;  // the row's first gift
        }
    }
    DailyGift* Gift() const {
        return dynamic_cast<DailyGift*>(PopUpManager::GetPopUpWidget(PopUpType::dailyReward));
    }
    // Whether the prize waits to be claimed (the side businesses show theirs within 6 s of a start).
    bool Offered() const {
        switch (GetParam().prize) {
            case Prize::CakeShop:
                return CakeShop::Instance() && CakeShop::Instance()->gemsAmount() == 50;
            case Prize::Stand:
                return CoffeeToGo::Instance() && CoffeeToGo::Instance()->moneyAmount() == 30000;
            default:
                return PopUpManager::IsPopUpOpened(PopUpType::dailyReward) &&
                       PlayerPrefs::GetInt("RewardReadyToOpen") != 0;
        }
    }
    // Plays up to the prize from the start of a café.
    void ReachThePrize() {
        if (GetParam().prize == Prize::DailyGift) {
            StartCafe();
            clock_->Advance(engine::TimeSpan::FromParts(1, 0, 1, 0));
            StartCafe();  // the gift is due at this start
            Seconds(1.5f);
        } else {
            // Today's gift is taken already: only the side business pays.
            const engine::DateTime now = engine::DateTimeNow();
            PlayerPrefs::SetInt("RewardOpenDay", now.Day());
            PlayerPrefs::SetInt("RewardOpenMonth", now.Month());
            PlayerPrefs::SetInt("RewardOpenYear", now.Year());
            DailyRewardTimeControll::SaveTimeStampForNextDailyGift(now +
                                                                   engine::TimeSpan::FromParts(1, 0, 0, 0));
            if (GetParam().prize == Prize::Stand) GameProgress::SetCoffeeToGoBought(true, 0);
            StartCafe();
            Seconds(6);
        }
    }
    void Claim() {
        switch (GetParam().prize) {
            case Prize::CakeShop:
                CakeShop::Instance()->PickupMoney();
                break;
            case Prize::Stand:
                CoffeeToGo::Instance()->PickupMoney();
                break;
            default:
                Gift()->ClaimReward();
        }
    }

    // In the child: plays on the folder up to the prize, reports its wallet on `out`, claims, and
    // dies by SIGKILL inside the claim's commit, just before COMMIT, or right after that commit.
    [[noreturn]] void PlayClaimAndDie(int out) {
        if (!UseFolder()) _exit(3);
        ReachThePrize();
        if (!Offered()) _exit(4);
        const std::int32_t before = Wallet();
        if (write(out, &before, sizeof before) != sizeof before) _exit(5);
        Claim();
        if (GetParam().committed) {
            Frames(1);
            raise(SIGKILL);
        }
        PlayerPrefs::Store().SetCommitHookForTesting([](engine::PreferenceStore::CommitStage stage) {
            if (stage == engine::PreferenceStore::CommitStage::BeforeCommit) raise(SIGKILL);
        });
        Frames(1);
        _exit(6);  // the claim's frame committed nothing
    }

    storage_test::TempDir dir_;
};

TEST_P(PrizeKillTest, AKillAroundTheClaimsCommitPaysOnceOrOffersAgain) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PlayClaimAndDie(fds[1]);
    }
    close(fds[1]);
    std::int32_t before = -1;
    const bool reported = read(fds[0], &before, sizeof before) == sizeof before;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_TRUE(reported);

    // The next start, on what the kill left on disk.
    engine_.reset();
    PlayerPrefs::UseInMemory();
    engine::ProcessState::Reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    ASSERT_TRUE(UseFolder());
    LoadCafe();
    Frames(3);
    Seconds(GetParam().prize == Prize::DailyGift ? 1.5f : 6);
    if (GetParam().committed) {
        EXPECT_EQ(Wallet(), before + PrizeValue()) << "paid once, in full";
        EXPECT_FALSE(Offered()) << "and not offered again";
    } else {
        EXPECT_EQ(Wallet(), before) << "nothing paid";
        ASSERT_TRUE(Offered()) << "so the prize is offered again";
        Claim();
        EXPECT_EQ(Wallet(), before + PrizeValue()) << "paid in full at the claim";
    }
    engine_.reset();
    PlayerPrefs::UseInMemory();
}

INSTANTIATE_TEST_SUITE_P(Prizes, PrizeKillTest,
                         testing::Values(Case{"CakeShopKilledInTheCommit", Prize::CakeShop, false},
                                         Case{"CakeShopKilledAfterTheCommit", Prize::CakeShop, true},
                                         Case{"StandKilledInTheCommit", Prize::Stand, false},
                                         Case{"StandKilledAfterTheCommit", Prize::Stand, true},
                                         Case{"DailyGiftKilledInTheCommit", Prize::DailyGift, false},
                                         Case{"DailyGiftKilledAfterTheCommit", Prize::DailyGift, true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
