/*
 * Describes the upgrade assets to the engine, so that the listed fields can be read from content
 * by name. Each derived class names UpgradeAsset as its parent and lists just its own fields,
 * because upgradeCost_ is already described on the base.
 */
#include "cafe/UpgradeAsset.h"

namespace Hollowbean {

ENGINE_DESCRIBE_ASSET(UpgradeAsset, engine::DataAsset, ENGINE_FIELD(upgradeCost_))
ENGINE_DESCRIBE_ASSET(WaitressUpgrade, UpgradeAsset, ENGINE_FIELD(WaitressAmount_),
                      ENGINE_FIELD(TimeToArrive_))
ENGINE_DESCRIBE_ASSET(ManagerUpgrade, UpgradeAsset, ENGINE_FIELD(CoffeeCreationSpeed_))
ENGINE_DESCRIBE_ASSET(CoffeeGeneratorUpgrade, UpgradeAsset, ENGINE_FIELD(CoffeeMadePerOverflow_),
                      ENGINE_FIELD(NumberOfAvailableCoffee_))
ENGINE_DESCRIBE_ASSET(TapBoostUpgrade, UpgradeAsset, ENGINE_FIELD(BoostWaitressValue_),
                      ENGINE_FIELD(BoostGeneratorValue_), ENGINE_FIELD(BoostCustomerValue_),
                      ENGINE_FIELD(BoostTimeScaleValue_), ENGINE_FIELD(BoostTimeScaleDuration_),
                      ENGINE_FIELD(IdleEarnMoneyScaleValue_), ENGINE_FIELD(RushCurve_))

}  // namespace Hollowbean
