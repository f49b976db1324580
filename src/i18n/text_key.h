#pragma once

namespace kandrel {

// The entries of the language table, in table order. resetClockText takes the clock time and so
// has no key of its own.
enum class TextKey {
  nextStop,
  destinationLabel,
  passengers,
  temperatureInside,
  temperatureOutside,
  delay,
  ibisCodes,
  destinationCodeColumn,
  destinationColumn,
  lineColumn,
  routeColumn,
  startColumn,
  startingSimulator,
  pressStart,
  finishTour,
  showTimetable,
  showInstructions,
  temperaturePlaceholder,
  clockLinePlaceholder,
  passengerLinePlaceholder,
  settings,
  fadeOut,
  destinationCodes,
  transparency,
  updateRate,
  low,
  high,
  fadeIn,
  stopRequest,
  minimizeSimulator,
  noEvaluation,
  smallSymbol,  // composed from fadeIn
  crash,
  damages,
  notYourFault,
  breakTitle,
  seconds,
  noMoreBreak,
  menu,
  firewallError,
  setSchedule,
  scheduleLine,
  scheduleBlock,
  scheduleStartTime,
  scheduleSetClick,
  collisionWarning,
  showDelay,
  showSpeed,
  finishFirst,
  unsupportedBuild,
  // A port that could not be opened at start, and what each port serves.
  portUnavailable,  // "%1" the port, "%2" one of the four services below, "%3" why
  pluginFeedService,
  toolFeedService,
  remoteDisplayService,
  browserCockpitService,
  portInUse,
  portAccessDenied,
  // Messages and captions that once were German or English in every language. A "%1" in a text
  // stands for the value the message names (a path, a line number, a time).
  errorPrefix,
  hofFileDamaged,
  timetableMissing,
  pictureUnreadable,
  barPosition,
  aiCollisionsOff,
  minimap,
  destinationGridCodeColumn,
  destinationGridNameColumn,
  noDataSince,
  fileStuck,
  // The stream overlay's row in the Cockpit window.
  overlayTitle,
  overlayCopy,
  overlayUsage,
  // The browser cockpit.
  cockpit,
  cockpitPairingCode,
  cockpitNewCode,
  cockpitForgetDevices,
  cockpitPairingPaused,
  cockpitAddressChoice,
  cockpitAddressHint,
  // The driver's decisions on devices: the overlay's request, the Cockpit window's lists and the
  // settings panel's switch.
  remoteDeviceAsks,  // "%1" the address
  browserAsks,       // "%1" the address
  remoteDeviceKind,  // what asks, in the Cockpit window's list
  browserKind,
  allow,
  refuse,
  forget,
  pairedBrowsers,
  allowedRemoteDevices,
  askingToConnect,
  pairedSinceLastSeen,  // "%1" since, "%2" last seen (times of day)
  askingSince,          // "%1" a time of day
  noDevices,
  allowEveryDevice,
  allowEveryDeviceMeaning,
  neverAskForDevices,
  devicesAskToConnect,  // "%1" how many; the info bar's line while several devices ask
  // The hotkey that fades the overlay out and in.
  hotkey,
  hotkeyTaken,
  hotkeyUnusable,
  // A driver asking for help: the menu panel's two entries, and a program folder Kandrel cannot
  // write in.
  openLogFolder,
  copyDiagnostics,
  diagnosticsCopied,
  programFolderNotWritable,  // "%1" the folder
  // The tour report and the menu panel's button that opens it.
  tourReport,
  reportLine,
  reportTour,
  reportDate,
  reportDrivingTime,
  reportStopsServed,
  reportPunctuality,
  reportWithinOneMinute,
  reportWithinThreeMinutes,
  reportLargestDelay,  // "%1" minutes, "%2" the stop
  reportStop,
  reportClock,
  reportDelayMinutes,
  reportSpeed,
  reportPassengers,
  reportEvents,
  reportEvent,
  reportNoStops,
  eventStopReached,  // "%1" the stop
  eventCollision,    // "%1" the zone, "%2" the damages
  eventCameraFlash,  // "%1" the speed, "%2" the limit
  eventCommandSold,  // "%1" the command
  eventPluginSilent,
  eventPluginBack,
  eventResumed,
  eventFinished,
  eventEnded,
  eventInterrupted,
  // The logbook of all drives, linked from every report.
  reportLogbookLink,
  logbook,
  logbookDrives,
  logbookPunctuality,
  logbookLines,
  logbookMeanPunctuality,
  logbookBestDrive,
  logbookWorstDrive,
  logbookLargestDelay,
  logbookCollisions,
  logbookCameraFlashes,
  logbookTicketsSold,
  logbookNoDrives,
  logbookSpreadsheet,
  // The overlay where the simulator holds the screen, and the settings panel's way back.
  exclusiveFullScreen,
  resetPosition,
};

inline constexpr int kTextKeyCount = static_cast<int>(TextKey::resetPosition) + 1;

}  // namespace kandrel
