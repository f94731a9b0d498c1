#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/SavesNotKeptPopUp.h"
#include "tests/cafe/CafeFixture.h"

using Type = PopUpManager::PopUpType;

namespace {

using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kNotice = "Screens/PopUps/SavesNotKept";

class SavesNotKeptTest : public CafeTest {
  protected:
    ~SavesNotKeptTest() override { std::filesystem::remove_all(blocker_); }
    // A save folder that cannot be made: a file stands where it should be.
    void OpenUnwritableSaves() {
        std::ofstream(blocker_) << "not a folder";
        EXPECT_FALSE(engine::PlayerPrefs::OpenFile(blocker_ + "/saves"));
        EXPECT_FALSE(engine::PlayerPrefs::NotKeptReason().empty());
    }
    bool NoticeShowsWithin(int frames) {
        for (int i = 0; i < frames && !PopUpManager::IsPopUpShowed(Type::savesNotKept); ++i) Frames(1);
        return PopUpManager::IsPopUpShowed(Type::savesNotKept);
    }
    const std::string blocker_ = "/tmp/cafe-saves-blocker-" + std::to_string(getpid());
};

TEST_F(SavesNotKeptTest, SavesThatCannotBeWrittenAreNoticedAtTheCafeUntilThePlayerClosesTheNotice) {
    OpenUnwritableSaves();
    StoreAdvertConsent();  // the consent and age panels were answered: the welcome follows the notice
    LoadCafe();
    ASSERT_TRUE(NoticeShowsWithin(10));
    // It comes before the welcome of a first visit, in the player's language.
    EXPECT_FALSE(PopUpManager::IsPopUpShowed(Type::welcome));
    EXPECT_EQ(TextAt(std::string(kNotice) + "/Panel/Body/Message")->text,
              "The game cannot write its save, so progress you make now will not be kept.");
    EXPECT_EQ(TextAt(std::string(kNotice) + "/Panel/Title")->text, "Progress is not being saved");

    Find(std::string(kNotice) + "/Panel/Ok")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::savesNotKept));
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome)) << "the queue goes on";

    // Closed once, it does not come back with the next café of this run.
    LoadCafe();
    EXPECT_FALSE(NoticeShowsWithin(30));
}

TEST_F(SavesNotKeptTest, ACafeWhoseSavesAreKeptShowsNoNotice) {
    const std::string dir = blocker_ + "-ok";
    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(dir));
    EXPECT_TRUE(engine::PlayerPrefs::NotKeptReason().empty());
    LoadCafe();
    EXPECT_FALSE(NoticeShowsWithin(30));
    engine::PlayerPrefs::UseInMemory();
    std::filesystem::remove_all(dir);
}

}  // namespace
