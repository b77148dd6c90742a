// What every part of the server's network side shares: its settings, the
// classroom, the limits on sockets and on guesses, and the threads' I/O
// context. Members are declared so that the I/O context goes before what
// its handlers' sessions use (they give back their tickets when destroyed)
// and after the teacher's checks, whose pauses are its timers.
#pragma once

#include <boost/asio/io_context.hpp>

#include "server/class_code.h"
#include "server/classroom.h"
#include "server/connection_limits.h"
#include "server/http_server.h"
#include "server/teacher_auth.h"

namespace classroom {

struct ServerContext {
  ServerContext(ServerConfig server_config, Classroom& course_room, ConnectionLimitsConfig limits_config)
      : config(std::move(server_config)),
        classroom(course_room),
        limits(std::move(limits_config)),
        class_code(config.class_code),
        teacher_auth(config.teacher_password, ioc) {}

  const ServerConfig config;
  Classroom& classroom;
  ConnectionLimits limits;
  ClassCode class_code;
  boost::asio::io_context ioc;
  TeacherAuth teacher_auth;
};

}  // namespace classroom
