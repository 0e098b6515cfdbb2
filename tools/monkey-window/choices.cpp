/*
 * Gathers the menu actions once and returns a test that compares pointers with them, so it holds
 * only while the form's actions live.
 */
#include "tools/monkey-window/choices.h"

#include <QPointer>

#include <array>

#include "window/gui.h"

namespace monkey {

std::function<bool(const QAction*)> forbiddenChoices(TForm1& form, plat::MenuItem* own) {
    const bool demo = own == form.DemoGame;
    const std::array<const QAction*, 7> newGames{
        form.Cakoi->action(),    form.Novice->action(),        form.Master->action(),    form.GrandMaster->action(),
        form.DemoGame->action(), form.DuaPemainMenu->action(), form.KeluarMenu->action()};
    const QAction* ownAction = own ? own->action() : nullptr;
    const QAction* quit = form.KeluarMenu->action();
    // Stays null without that item, and then matches nothing, as a null action is answered first.
    const QAction* again = form.MainBaruMenu ? form.MainBaruMenu->action() : nullptr;
    return [=](const QAction* action) {
        if (!action) return false;
        if (action == quit) return true;
        if (demo && action == again) return true;
        for (const QAction* item : newGames) {
            // With Novice as `own`, Novice passes and Cakoi is refused; with the demo, both are.
            if (action == item) return demo || action != ownAction;
        }
        return false;
    };
}

}  // namespace monkey
