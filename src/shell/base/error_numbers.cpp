/*
 * Folds the many errno values of the system into the few numbers the program tells apart, so
 * several causes can share one number and the original errno cannot be recovered from it.
 */
#include "shell/base/error_numbers.h"

#include <cerrno>

int errorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return err::None;
        case ENOENT:
            return err::FileNotFound;
        // A used-up quota or a file over the size limit counts as a full disk too.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::DiskFull;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case ELOOP:
            return err::BadFileName;
        case ENXIO:
        case ENODEV:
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
        // An errno not listed still gives a nonzero number, so no failure passes for success.
        default:
            return err::FileAccessError;
    }
}
