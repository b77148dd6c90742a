// The signals the course answers. Stop requests from outside (SIGTERM,
// SIGINT, SIGHUP): the handlers only set a flag; the next key wait, poll or
// pause sees it and throws QuitRequested, so the course stops between two
// program steps and can store the student's work. The file-size limit
// (ulimit -f) is not a reason to die: SIGXFSZ is ignored, so a write past
// it fails with EFBIG and reaches the error handler as disk full, to be
// retried like any other write.
#pragma once

namespace platform {

// Installs the handlers (without SA_RESTART, so a blocking read of the key
// script on standard input returns and the request is seen at once).
// Also ignores SIGXFSZ.
void install_stop_signal_handlers();
bool stop_requested();
// Forgets a request (tests).
void clear_stop_request();
// A descriptor that becomes readable when a stop is requested (a byte per
// signal), so that a backend can sleep without a timeout and still wake
// for it; -1 before the handlers are installed. Never read from it in the
// course's own thread: the flag above is the request.
int stop_request_descriptor();

}  // namespace platform
