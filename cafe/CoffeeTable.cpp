/*
 * Runs a café table from booking a seat to collecting the pile that its customers leave.
 * TableSpace holds one seat's client and stool, while CoffeeTable keeps the counts of open and
 * free seats. Booking lowers the free count and sets the client, and FreeSpace reverses both, so
 * the two calls have to be paired. CustomerPaid builds up the pile through AddMoney and AddGems,
 * which also redraw it, and PickupMoney passes the totals to the game manager before emptying the
 * pile through the same two methods.
 */
#include "cafe/CoffeeTable.h"

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "foundation/ClampToInt.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/Extensions.h"
#include "foundation/NumberFormatter.h"

// Happy schedules HappyDelay by its name as a string, so renaming the method means changing that
// string too.
ENGINE_DESCRIBE(TableSpace, engine::Component, ENGINE_FIELD(RoadToTable_), ENGINE_FIELD(Hoker_),
                ENGINE_FIELD(isEnabled_), ENGINE_FIELD(CupPosition_), ENGINE_METHOD(HappyDelay))

void TableSpace::ShowStool(bool show) {
    if (engine::GameObject* stool = Hoker_.get()) stool->SetActive(show);
}

// Returns null for a seat without a stool.
engine::Animator* TableSpace::StoolAnimator() const {
    return Hoker_ ? Hoker_->GetComponent<engine::Animator>() : nullptr;
}

void TableSpace::set_IsEnabled(bool value) {
    isEnabled_ = value;
    ShowStool(value);
}

// Booking leaves the stool as it is; it is hidden only when OnClientSitDown is called.
void TableSpace::AddClient(Hollowbean::CoffeeCustomer* client) {
    Client_ = client;
}

// Clears the client and brings the stool back, but doesn't touch the table's free count.
// CoffeeTable::FreeSpace does both together.
void TableSpace::RemoveClient() {
    Client_ = nullptr;
    ShowStool(true);
}

void TableSpace::OnClientSitDown() {
    ShowStool(false);
}

void TableSpace::OnAddedToTable() {
    // The seat is enabled first so that its stool is showing when the animation is triggered.
    set_IsEnabled(true);
    Hollowbean::AnimTrigger(StoolAnimator(), "Bought");
}

void TableSpace::Happy(int index) {
    // The delay grows with the seat's index, which makes the reaction run along the table: seat 0
    // has no delay and seat 3 waits 0.225 seconds.
    Invoke("HappyDelay", static_cast<float>(index) * 0.075f);
}

void TableSpace::HappyDelay() {
    // The client is read when the delay is over, so a customer removed in the meantime is left
    // out.
    if (Hollowbean::CoffeeCustomer* client = Client_.get()) client->Happy();
    Hollowbean::AnimTrigger(StoolAnimator(), "Happy");
}

void TableSpace::BoostProgress(float progress) {
    if (Hollowbean::CoffeeCustomer* client = Client_.get()) client->BoostProgress(progress);
}

void TableSpace::BoostTime(float time) {
    if (Hollowbean::CoffeeCustomer* client = Client_.get()) client->BoostTime(time);
}

void TableSpace::ShowBoost() {
    if (Hollowbean::CoffeeCustomer* client = Client_.get()) client->ShowBoost();
}

Hollowbean::CoffeeCustomer* TableSpace::Client() const {
    return Client_.get();
}
// Looks only at the client and not at isEnabled_, so a closed seat also counts as free. BookTable
// therefore limits itself to the open seats.
bool TableSpace::IsSpaceFree() const {
    return !Client_;
}

namespace Hollowbean {

namespace {
// The label's child labels are its outline: they show the same text.
void ShowPileLabel(engine::TextLabel* label, int amount) {
    if (!label) return;
    // Zero or less leaves the label blank.
    label->text = amount <= 0 ? "" : NumberFormatter::FormatNumberToDisplay(amount, true);
    for (engine::Transform* child : label->transform().children())
        if (auto* outline = child->gameObject()->GetComponent<engine::TextLabel>())
            outline->text = label->text;
}
}  // namespace

ENGINE_DESCRIBE(CoffeeTable, engine::Component, ENGINE_FIELD(TableSpaces_), ENGINE_FIELD(maxAvailableSpace_),
                ENGINE_FIELD(WaitressRoad_), ENGINE_FIELD(Animator_), ENGINE_FIELD(Model_),
                ENGINE_FIELD(DecreaseSpawnRate_), ENGINE_FIELD(currentAvailableSpace_),
                ENGINE_FIELD(currentTableLevel_), ENGINE_FIELD(MoneyAnimator_), ENGINE_FIELD(GemsAnimator_),
                ENGINE_FIELD(MoneyValue_), ENGINE_FIELD(GemsValue_), ENGINE_FIELD(vipEffect_),
                ENGINE_FIELD(MoneyStacks_), ENGINE_FIELD(OnMoneyClaimed_), ENGINE_METHOD(TableBought),
                ENGINE_METHOD(TableUpgraded), ENGINE_METHOD(HighlightTable),
                ENGINE_METHOD(AnimateHighlightTable))

void CoffeeTable::Awake() {
    // Opens the first maxAvailableSpace_ seats and closes the rest: with 2 out of 4, seats 0 and 1
    // show their stools.
    for (int i = 0; i < static_cast<int>(TableSpaces_.size()); ++i)
        if (TableSpace* seat = TableSpaces_[i].get()) seat->set_IsEnabled(i < maxAvailableSpace_);
    // Empty piles: clears the labels and hides the gems.
    AddMoney(0);
    AddGems(0);
}

// Tries the open seats in random order and books the first free one. With 3 open seats shuffled to
// 2, 0, 1 and seat 2 taken, the customer gets seat 0. Null means that no open seat was free.
TableSpace* CoffeeTable::BookTable(CoffeeCustomer* customer) {
    std::vector<int> order;
    for (int i = 0; i < maxAvailableSpace_ && i < static_cast<int>(TableSpaces_.size()); ++i)
        order.push_back(i);
    Korvel::Helpers::Extensions::FisherYatesCardDeckShuffle(order);
    for (int i : order) {
        TableSpace* seat = TableSpaces_[i].get();
        if (seat && seat->IsSpaceFree()) {
            Reserve(seat, customer);
            return seat;
        }
    }
    engine::Log::Error("There should be space, something went wrong");
    return nullptr;
}

void CoffeeTable::Reserve(TableSpace* space, CoffeeCustomer* customer) {
    // The count is checked before anything changes, so a refused reservation leaves the seat and
    // its client untouched.
    if (currentAvailableSpace_ <= 0) {
        engine::Log::Error("There was problem with your reservation sir. No more space for that table.");
        return;
    }
    currentAvailableSpace_ -= 1;
    space->AddClient(customer);
}

// Call this once per booking, with a seat of this table. The check keeps the free count from
// rising above the number of open seats.
void CoffeeTable::FreeSpace(TableSpace* space) {
    if (currentAvailableSpace_ >= maxAvailableSpace_) {
        engine::Log::Error("You cannot free more space than that table has.");
        return;
    }
    currentAvailableSpace_ += 1;
    for (const auto& seat : TableSpaces_)
        if (seat.get() == space) {
            space->RemoveClient();
            break;
        }
}

bool CoffeeTable::AddNewSeat(bool shouldAnimate) {
    if (currentTableLevel_ >= static_cast<int>(TableSpaces_.size())) return false;
    // Levels count from 1 and seats from 0: a table at level 2 goes to level 3 and opens
    // TableSpaces_[2]. At a level equal to the number of seats there is nothing left to open.
    Upgrade(currentTableLevel_ + 1);
    if (shouldAnimate) TableUpgraded();
    return true;
}

// Opens one seat per call. Both counts rise together, so the number of booked seats, which is
// their difference, stays the same. The level must lie between 1 and the number of seats, because
// it is used as an index below.
void CoffeeTable::Upgrade(int lvl) {
    maxAvailableSpace_ += 1;
    currentAvailableSpace_ += 1;
    currentTableLevel_ = lvl;
    if (TableSpace* seat = TableSpaces_[lvl - 1].get()) seat->OnAddedToTable();
}

void CoffeeTable::TableBought() {
    AnimTrigger(Animator_.get(), "Bought");
}
void CoffeeTable::TableUpgraded() {
    AnimTrigger(Animator_.get(), "Upgrade");
}
// Switching on only tints the table; its animation is started separately through
// AnimateHighlightTable. Switching off undoes both, and also sets the scale of the model's parent
// back to 1.
void CoffeeTable::HighlightTable(bool bValue) {
    engine::SpriteRenderer* model = Model_.get();
    if (bValue) {
        if (model) model->color = engine::Color{1, 0.92f, 0.016f, 1};  // yellow
        highlighted_ = true;
        return;
    }
    if (model) {
        model->color = engine::Color::White();
        if (engine::Transform* parent = model->transform().parent()) parent->set_localScale(glm::vec3(1));
    }
    highlighted_ = false;
    AnimateHighlightTable(false);
}

void CoffeeTable::AnimateHighlightTable(bool bValue) {
    AnimBool(Animator_.get(), "Highlight", bValue);
}

// The customer must not be null. The cup is spawned only if the customer has a seat and that seat
// has a cup position.
void CoffeeTable::ExactCustomerCoffeeDeliever(CoffeeCustomer* customer) {
    customer->AcquiredCoffee();
    GameManager* gm = GameManager::Instance();
    TableSpace* seat = customer->OccupiedSpace();
    if (gm && seat && seat->CupPosition()) gm->SpawnCoffee(seat->CupPosition());
}

// A null customer matches any seat without a client.
bool CoffeeTable::CheckForCustomer(const CoffeeCustomer* customer) const {
    for (const auto& seat : TableSpaces_)
        if (seat && seat->Client() == customer) return true;
    return false;
}

bool CoffeeTable::CheckForWaitingCustomer() const {
    for (const auto& seat : TableSpaces_)
        if (seat && seat->Client() && seat->Client()->IsWaitingForCoffee()) return true;
    return false;
}

// ---- the table's pile ----

void CoffeeTable::CustomerPaid(bool isVip) {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->CountServedCustomer();
    GameStatistics::Set(Achievement::Type::ServedCustomers,
                        GameStatistics::Get(Achievement::Type::ServedCustomers) + 1);
    // Counted before the pile grows, because AddMoney and AddGems use this number for the
    // animation, and AddMoney for the coin stacks too.
    transactionsNumber_ += 1;
    // Without a game manager the plain price applies, with no boosts on it.
    const int price = gm ? gm->CoffePrice() : CoffeeShop::GetCoffeePrice(-1);
    if (isVip) {
        const int gems = ClampToInt(CloudServicesManager::GetConfigValue("VipGemRate").DoubleValue());
        const int money =
            ClampToInt(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue() *
                       static_cast<double>(price));
        AddGems(gems);
        AddMoney(money);
        // The glow is started by the first VIP of a pile and not again until PickupMoney clears
        // the flag.
        if (!isVip_) {
            isVip_ = true;
            if (engine::GameObject* glow = vipEffect_.get()) {
                glow->SetActive(true);
                if (auto* particles = glow->GetComponent<engine::ParticleSystem>()) particles->Play();
            }
        }
        // A VIP's payment ends here, so experience, fame and the flying like come only from
        // ordinary customers.
        return;
    }
    AddMoney(price);
    if (gm) {
        gm->AddPrestigeExp();
        gm->AddFame();
        gm->ShowLikeFly(transform().position(), true, 0.2f, GameManager::LIKE_FLY_POOLING_ID);
    }
}

void CoffeeTable::AddMoney(int amount) {
    // The sum is made in double so that it can't overflow an int before it is clamped. Negative
    // amounts are allowed, and PickupMoney uses one to empty the pile.
    moneyAmount_ = ClampToInt(static_cast<double>(moneyAmount_) + amount);
    if (engine::Animator* pile = MoneyAnimator_.get()) {
        // The animator gets the number of waiting payments, not the sum of money.
        AnimFloat(pile, "amount", static_cast<float>(transactionsNumber_));
        AnimTrigger(pile, "Happy");
    }
    // One coin stack per payment waiting, as many as the pile has.
    for (int i = 0; i < static_cast<int>(MoneyStacks_.size()); ++i)
        if (engine::SpriteRenderer* stack = MoneyStacks_[i].get())
            stack->set_enabled(moneyAmount_ > 0 && i < std::max(1, transactionsNumber_));
    ShowPileLabel(MoneyValue_.get(), moneyAmount_);
    HideShowGems(gemsAmount_ != 0);
}

void CoffeeTable::AddGems(int amount) {
    gemsAmount_ = ClampToInt(static_cast<double>(gemsAmount_) + amount);
    if (engine::Animator* pile = GemsAnimator_.get()) {
        AnimFloat(pile, "amount", static_cast<float>(transactionsNumber_));
        // The coroutine is started only while the table is active in the scene; the total, label
        // and sprites are updated either way.
        if (gameObject()->activeInHierarchy()) StartCoroutine(GemsHappyLater());
    }
    ShowPileLabel(GemsValue_.get(), gemsAmount_);
    HideShowGems(gemsAmount_ != 0);
}

engine::Routine CoffeeTable::GemsHappyLater() {
    co_await engine::WaitForSeconds(0.1f);
    AnimTrigger(GemsAnimator_.get(), "Happy");
}

// The first sprite stands for the whole pile: if it already has the wanted state, nothing is
// changed. The sprites therefore have to be switched together, as the loop does.
void CoffeeTable::HideShowGems(bool state) {
    engine::Animator* pile = GemsAnimator_.get();
    if (!pile) return;
    const auto sprites = pile->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (sprites.empty() || !sprites.front() || sprites.front()->enabled() == state) return;
    for (engine::SpriteRenderer* s : sprites) s->set_enabled(state);
}

bool CoffeeTable::PickupMoney() {
    if (moneyAmount_ == 0) return false;  // gems alone wait for the next paying customer
    AnimTrigger(Animator_.get(), "Happy");
    AnimTrigger(MoneyAnimator_.get(), "Happy");
    if (engine::Animator* gems = GemsAnimator_.get()) {
        AnimTrigger(gems, "Happy");
        StartCoroutine(GemsHappyLater());
    }
    for (int i = 0; i < static_cast<int>(TableSpaces_.size()); ++i)
        if (TableSpace* seat = TableSpaces_[i].get()) seat->Happy(i);
    // Reset before the pile is emptied, so that AddMoney and AddGems pass zero payments to the
    // animators.
    transactionsNumber_ = 0;
    // The totals have to be handed over before the two calls below bring them to zero.
    if (GameManager* gm = GameManager::Instance())
        gm->TablePaid(moneyAmount_, transform().position(), gemsAmount_, true);
    AddMoney(-moneyAmount_);
    if (gemsAmount_ > 0) AddGems(-gemsAmount_);
    OnMoneyClaimed_.Invoke();
    HideShowGems(gemsAmount_ != 0);
    if (isVip_) {
        // With the flag cleared, the next VIP can start the glow again.
        isVip_ = false;
        if (engine::GameObject* glow = vipEffect_.get())
            if (auto* particles = glow->GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    return true;
}

}  // namespace Hollowbean
