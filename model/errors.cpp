#include "model/errors.h"

#include <cerrno>

namespace model {

Error Error::FromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return {Kind::AccessDenied, {}};
    case ENOSPC:
    case EDQUOT:
      return {Kind::DiskFull, {}};
    default:
      return {Kind::Io, {}, 0, error};
  }
}

}  // namespace model
