#include "screens/ScreenComponents.h"

#include "engine/ComponentRegistry.h"
#include "screens/Layout_Calculator.h"
#include "screens/Layout_Game.h"
#include "screens/ScrollController.h"
#include "screens/ScrollTrigger.h"
#include "table/TableComponents.h"

namespace pushfold {

void RegisterScreenComponents(ComponentRegistry& registry) {
    registry.Register<ScrollController>([](ScrollController& scroll, ComponentFields& fields) {
        fields.Read("minY", scroll.minY);
        fields.Read("maxY", scroll.maxY);
        fields.Read("isOldSystemMode", scroll.isOldSystemMode);
    });
    registry.Register<ScrollTrigger>();
    registry.Register<Layout_Calculator>();
    RegisterTableComponents(registry);
    registry.Register<Layout_Game>();
}

}  // namespace pushfold
