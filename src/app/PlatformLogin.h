#ifndef VQ_PLATFORMLOGIN_H
#define VQ_PLATFORMLOGIN_H

namespace vq {

// Whether the main window's login action opens the login of teacher and
// administrator accounts instead of the local login of the open title's
// users. Off on the desktop.
bool useTeacherLogin();

} // namespace vq

#endif
