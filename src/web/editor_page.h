// The stage editor on the page: the same editor as the desktop's, drawn on
// the page's canvas, which is the game's screen while it is open. The page
// opens it with web_edit_stages and takes the set's text with
// web_editor_set_text (both exported beside the program's other calls).
#pragma once

// Runs the editor's frame while it is open, and comes back from a stage
// tried out when its game is over or the player pressed Escape. True when
// the editor took the frame; false when the game's frame runs (the editor
// is closed, or a stage is being tried out).
bool page_editor_frame();

// Escape pressed: during a stage tried out it comes back to the editor (true,
// the game never sees it); otherwise the game's (false).
bool page_editor_takes_escape();
