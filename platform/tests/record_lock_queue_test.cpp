// The classroom server's queue for record files: turns handed over in the
// order they were asked for, a wait that gives up leaving the line intact.
#include "platform/backends/server/record_lock_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::RecordLockQueue;
using Clock = std::chrono::steady_clock;

Clock::time_point in_seconds(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A thread just started gets in line within this pause (the line cannot be
// looked at from outside).
void let_in_line() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

TEST(RecordLockQueue, TurnsGoInTheOrderAskedAndFilesAreApart) {
  RecordLockQueue queue;
  ASSERT_TRUE(queue.acquire("STUDENTS.DAT", in_seconds(1)));
  // Another file is not held up by this one.
  ASSERT_TRUE(queue.acquire("ACTIVITY.LOG", in_seconds(1)));
  queue.release("ACTIVITY.LOG");

  std::mutex order_mutex;
  std::vector<int> order;
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&, i] {
      ASSERT_TRUE(queue.acquire("STUDENTS.DAT", in_seconds(10)));
      {
        std::lock_guard lock(order_mutex);
        order.push_back(i);
      }
      queue.release("STUDENTS.DAT");
    });
    let_in_line();
  }
  queue.release("STUDENTS.DAT");
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  // All let go: the file is free again.
  ASSERT_TRUE(queue.acquire("STUDENTS.DAT", in_seconds(0)));
  queue.release("STUDENTS.DAT");
}

TEST(RecordLockQueue, AWaitThatGivesUpLeavesTheNextInLineItsTurn) {
  RecordLockQueue queue;
  ASSERT_TRUE(queue.acquire("STUDENTS.DAT", in_seconds(1)));
  EXPECT_FALSE(queue.acquire("STUDENTS.DAT", in_seconds(0.05))) << "held: the wait gives up";

  std::atomic<bool> impatient_got_it{true};
  std::atomic<bool> patient_got_it{false};
  std::thread impatient([&] { impatient_got_it = queue.acquire("STUDENTS.DAT", in_seconds(0.1)); });
  let_in_line();
  std::thread patient([&] {
    patient_got_it = queue.acquire("STUDENTS.DAT", in_seconds(10));
    if (patient_got_it) queue.release("STUDENTS.DAT");
  });
  impatient.join();
  EXPECT_FALSE(impatient_got_it);
  queue.release("STUDENTS.DAT");
  patient.join();
  EXPECT_TRUE(patient_got_it) << "the turn passed over the one who left the line";
}

}  // namespace
