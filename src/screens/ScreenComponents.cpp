#include "screens/ScreenComponents.h"

#include "engine/ComponentRegistry.h"
#include "screens/Layout_4Answer.h"
#include "screens/Layout_Calculator.h"
#include "screens/Layout_Game.h"
#include "screens/Layout_Result.h"
#include "screens/Layout_Setting.h"
#include "screens/Layout_Statistics.h"
#include "screens/Layout_Title.h"
#include "screens/OrbitBannerController.h"
#include "screens/ScrollController.h"
#include "screens/ScrollTrigger.h"
#include "screens/WheelAction.h"
#include "table/TableComponents.h"

namespace pushfold {

void RegisterScreenComponents(ComponentRegistry& registry) {
    registry.Register<ScrollController>([](ScrollController& scroll, ComponentFields& fields) {
        fields.Read("minY", scroll.minY);
        fields.Read("maxY", scroll.maxY);
        fields.Read("isOldSystemMode", scroll.isOldSystemMode);
        fields.Read("indicator", scroll.indicator);
        fields.Read("indicatorTravel", scroll.indicatorTravel);
    });
    registry.Register<ScrollTrigger>();
    registry.Register<WheelAction>();
    registry.Register<Layout_Calculator>();
    registry.Register<Layout_Title>();
    registry.Register<Layout_Result>(
        [](Layout_Result& screen, ComponentFields& fields) { fields.Read("rowStep", screen.rowStep); });
    registry.Register<Layout_Setting>();
    registry.Register<Layout_Statistics>();
    registry.Register<OrbitBannerController>();
    RegisterTableComponents(registry);
    registry.Register<Layout_Game>();
    registry.Register<Layout_4Answer>();
}

}  // namespace pushfold
