#pragma once
// Shutting the machine down or restarting it: the privilege of the
// program's own process and the forced call, behind one small interface
// so that tests see what would be done without ending the machine.
namespace platform::win {

enum class PowerAction { Shutdown, Restart };

class PowerControl {
public:
    virtual ~PowerControl() = default;
    // Enables "SeShutdownPrivilege" in the process token; false when it
    // cannot be enabled.
    virtual bool EnableShutdownPrivilege() = 0;
    // Asks Windows to shut down or restart with force; false when refused.
    virtual bool PowerOff(PowerAction action) = 0;
};

// The real switch (ExitWindowsEx with EWX_FORCE).
PowerControl& SystemPowerControl();

}  // namespace platform::win
