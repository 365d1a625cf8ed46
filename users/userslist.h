// The users list (用户管理): the users of info, one member of the master-data
// list pattern.
#pragma once

#include "forms/listwindow.h"

namespace users {

const forms::ListConfig& UsersListConfig();   // frmyhgl

}  // namespace users
