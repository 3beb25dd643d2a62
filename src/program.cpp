#include "program.h"

#include "shell/main_menu.h"

void runProgram(App& app) {
    MainMenuActions actions;
    runMainMenu(app, actions);
}
