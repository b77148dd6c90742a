/*
 * Ties the listener, the network threads and the classroom into one server and orders its start
 * and stop. The constructor registers the stop signals, listen binds the address, and
 * run_until_stopped serves until a signal comes. It then stops accepting, ends the courses, and
 * only after that halts the I/O context and joins its threads.
 */
#include "server/http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <future>
#include <thread>
#include <vector>

#include "server/client_address.h"
#include "server/listener.h"
#include "server/server_context.h"

namespace classroom {

namespace net = boost::asio;

HttpServer::HttpServer(ServerConfig config, Classroom& classroom) {
  if (config.trusted_proxy) config.limits.unlimited_key = address_key(*config.trusted_proxy);
  // Copied beforehand, because `config` itself is moved from in the next call.
  ConnectionLimitsConfig limits = config.limits;
  context_ = std::make_unique<ServerContext>(std::move(config), classroom, std::move(limits));
  listener_ = std::make_unique<Listener>(*context_);
  stop_signals_ = std::make_unique<net::signal_set>(context_->ioc, SIGTERM, SIGINT, SIGHUP);
}

HttpServer::~HttpServer() {
  // The listener's socket, timers and signals go before the I/O context.
  stop_signals_.reset();
  listener_.reset();
  context_.reset();
}

bool HttpServer::listen(std::string& fault) {
  return listener_->listen(context_->config.address, context_->config.port, fault);
}

unsigned short HttpServer::port() const { return listener_->port(); }

void HttpServer::run_until_stopped() {
  ServerContext& context = *context_;
  std::promise<void> stop_asked;
  // The handler sets a promise on this function's stack, so the wait below must see it before the
  // function returns.
  stop_signals_->async_wait([&stop_asked](boost::system::error_code, int) { stop_asked.set_value(); });
  listener_->start();
  std::vector<std::thread> threads;
  for (int i = 0; i < std::max(1, context.config.network_threads); ++i)
    threads.emplace_back([&context] { context.ioc.run(); });
  stop_asked.get_future().wait();
  listener_->stop();
  // Every course stores its work (the network keeps running meanwhile, so
  // pages hear that their course has ended).
  context.classroom.stop_all();
  context.ioc.stop();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace classroom
