#pragma once

namespace velto::brevane::scenes::testing {

// Puts the state the screen's actions share back as the program starts with it: no names
// translation, no dispatchers. For tests that start the program again and again in one process;
// the program itself never calls it.
void resetModuleState();

}  // namespace velto::brevane::scenes::testing
