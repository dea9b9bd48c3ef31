#pragma once

namespace ionora {

class WindowRegistry;

// The teacher's set editor, frmSetEditor.
void registerSetEditorWindows(WindowRegistry& registry);

} // namespace ionora
