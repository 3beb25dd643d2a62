/*
 * Translates errno values into the program's own error numbers, and those numbers into words for a
 * message. Several errno values share one number, so the exact cause cannot be recovered after the
 * first step.
 */
#include "shell/base/error_numbers.h"

#include <cerrno>

int errorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return err::None;
        case ENOENT:
            return err::FileNotFound;
        case ENOSPC:
        case EDQUOT:
        // A used-up quota and a file over the size limit count as a full disk: in each case no
        // more can be written.
        case EFBIG:
            return err::DiskFull;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case ELOOP:
            return err::BadFileName;
        case ENXIO:
        case ENODEV:
        case EPIPE:
            return err::DeviceUnavailable;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBADF:
        case ETXTBSY:
        case EBUSY:
            return err::PermissionDenied;
        case EIO:
            return err::DiskMediaError;
        case ENOTDIR:
            return err::PathNotFound;
        case EEXIST:
        case ENOTEMPTY:
            return err::FileExists;
        case EMFILE:
        case ENFILE:
            return err::TooManyFiles;
        case EXDEV:
            return err::RenameAcrossDrives;
        default:
            // An errno value not listed above still yields a failure, never err::None.
            return err::FileAccessError;
    }
}

// Printer faults, FileAlreadyOpen and DiskNotReady have words here although errorFromErrno never
// returns them.
std::string errorCause(int error) {
    switch (error) {
        case err::PrinterFault:
            return "the printer is not ready";
        case err::OutOfPaper:
            return "the printer is out of paper";
        case err::FileNotFound:
            return "the file is not there";
        case err::FileAlreadyOpen:
            return "the file is already open";
        case err::DiskFull:
            return "the disk is full";
        case err::BadFileName:
            return "the file name is not valid";
        case err::DeviceUnavailable:
            return "the device is not available";
        case err::PermissionDenied:
            return "permission denied";
        case err::DiskNotReady:
            return "the drive is not ready";
        case err::DiskMediaError:
            return "the disk cannot be read or written";
        case err::PathNotFound:
            return "the folder is not there";
        default:
            // Some numbers that errorFromErrno does return have no words either: EEXIST becomes
            // FileExists and reads "error 58".
            return "error " + std::to_string(error);
    }
}
