#pragma once
// The program's own forms for the screenshot tool.

namespace screenshot {

/// Registers "iface-modules" (the interface page with both extension buses, modules and the
/// panel status frame) and "port-chooser" (the output port chooser).
void RegisterIfaceSlotForms();

/// Registers "main": the main window after its first activation, in a fresh user folder
/// seeded from the shipped data; "kundeneu": the new-customer dialog; "kunde": the main window
/// with a new configuration and its customer page; "programsettings", "iniedit",
/// "remotedebug" and "terminal": the transfer dialog's side dialogs; "pararudo": the dial
/// program's settings; "transfer-server": the transfer dialog registered at the central server;
/// "report": the configuration report of a new configuration.
void RegisterAppForms();

/// Registers "passwort": the device passwords page with a sample configuration.
void RegisterPasswortForm();

/// Registers "datacheck" (the plausibility dialog with findings) and "checkcfgbeforstore"
/// (the store-check notice window).
void RegisterDataCheckForms();

/// Registers "system-2" and "system-9" (the general system settings page of two device types)
/// and "erwcfg" (the extended options dialog).
void RegisterSystemForms();
void RegisterIfaceForms();

/// Registers "page-<row>" for every built page of the page table, opened in the page harness,
/// "manukey" (the manual keys frame) and "neutral-3" (the page host dialog of kind "3").
void RegisterKitForms();

/// Registers the line page with each of its tabs active ("linie-nsl" ... "linie-email").
void RegisterLinieForms();
/// Registers the destination page with each of its tabs and panels ("ziele-nsl-2" ...).
void RegisterZieleForms();
/// Registers "transfer" (a general start after a send over TCP), "transfer-helpdesk" (the
/// helpdesk mode) and "transfer-alarmbox" (the alarm-box variant) of the transfer dialog.
void RegisterTransferForms();

} // namespace screenshot
