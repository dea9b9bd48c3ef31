#pragma once

class QWidget;

namespace ionora {

class RegistryBackend;

// "System Info...": starts the system information tool that the registry names,
// the tool's own path first, else MSINFO32.EXE in the tool's folder; when neither
// gives a program that starts, says so in a message over parent.
void StartSysInfo(RegistryBackend& registry, QWidget* parent);

} // namespace ionora
