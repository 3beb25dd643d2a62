#pragma once
// The error numbers the program tells apart. Every failing file or printer
// operation answers one of these (or another number, reported as unanticipated).
#include <string>

namespace err {
constexpr int None = 0;
constexpr int PrinterFault = 25;
constexpr int OutOfPaper = 27;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DiskFull = 61;
constexpr int BadFileName = 64;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathNotFound = 76;
constexpr int HelpFileEmpty = 99;

// Reported as unanticipated: the program never tells these apart.
constexpr int IllegalFunctionCall = 5;
constexpr int BadFileNumber = 52;
constexpr int FileExists = 58;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int TooManyFiles = 67;
constexpr int RenameAcrossDrives = 74;
constexpr int FileAccessError = 75;
}  // namespace err

// Maps an errno value to one of the numbers above.
int errorFromErrno(int errnoValue);

// What went wrong, in words for a message ("the disk is full"); the number
// itself for one the program does not tell apart.
std::string errorCause(int error);
