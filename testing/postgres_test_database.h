// A test's own empty database on the test binary's PostgreSQL cluster
// (postgres_cluster.h), skipping the test where the server is missing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/postgres_connection.h"
#include "testing/postgres_cluster.h"

namespace course::testing {

class PostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    cluster_ = PostgresCluster::shared(&missing);
    if (cluster_ == nullptr) GTEST_SKIP() << missing;
    url_ = cluster_->new_database_url();
    connection_ = std::make_unique<postgres::Connection>(url_);
  }

  // A second connection to the test's database (another course, another command).
  postgres::Connection connect() const { return postgres::Connection(url_); }

  PostgresCluster* cluster_ = nullptr;
  std::string url_;
  std::unique_ptr<postgres::Connection> connection_;
};

}  // namespace course::testing
