#include "app/cli/Commands.h"

namespace pushfold::cli {

int Judge(Args) { return Fail("judge: not built yet"); }
int Chips(Args) { return Fail("chips: not built yet"); }
int Questions(Args) { return Fail("questions: not built yet"); }
int Chart(Args) { return Fail("chart: not built yet"); }

}  // namespace pushfold::cli
