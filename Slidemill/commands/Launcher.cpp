// `slidemill`: chooses the executable that runs the command and becomes it,
// before any library beyond the C++ runtime is loaded.
#include "commands/ProgramChoice.h"
#include "commands/SiblingProgram.h"

int main(int argc, char** argv)
{
    using namespace sm::app;
    const bool windows = applicationForFirstArgument(argc > 1 ? argv[1] : nullptr) == CommandApplication::Windowed;
    return becomeSiblingProgram(windows ? WindowProgramName : HeadlessProgramName, argv);
}
