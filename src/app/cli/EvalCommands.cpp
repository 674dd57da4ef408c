#include "app/cli/Commands.h"

namespace pushfold::cli {

int Eval(Args) { return Fail("eval: not built yet"); }
int Draws(Args) { return Fail("draws: not built yet"); }

}  // namespace pushfold::cli
