#pragma once

class KZephMainWindow;

/// Gives the window its menus: only what the add-in reacts to.
void addMenus(KZephMainWindow *window);
