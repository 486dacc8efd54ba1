/*
 * Runs the notification events on recorded callbacks and checks who is called, in what order and
 * with which value. In the fixture tests each owner carries a pointer back to the fixture, so the
 * free callback functions can log a call and then run an optional action that changes the event in
 * mid-delivery. The expected logs show that deliveries follow ascending owner addresses and that
 * changes made while firing take effect only once the outermost delivery ends. The remaining tests
 * use static variables instead, because lambdas without captures are needed as plain function
 * pointers.
 */
#include "core/notify_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Sender {
  int id = 0;
};

struct Info {
  std::string text;
};

// The subscribers sit in one array, so their addresses ascend with the index.
struct Owner;

// What the callbacks saw, and what they do to the event while it fires.
struct Fixture : testing::Test {
  struct Call {
    int owner;
    intptr_t value;
    std::string detail;
  };

  num::NotifyEvent<Sender> event;
  std::vector<Call> calls;
  Sender sender;
};

struct Owner {
  int index = 0;
  Fixture* fixture = nullptr;
  // Run inside this owner's callback.
  void (*action)(Owner& self) = nullptr;
};

// Logs the call before running the action, so a callback that unsubscribes itself or clears the
// event still appears in the delivery order.
void Record(Sender* s, void* owner, intptr_t value) {
  Owner& o = *static_cast<Owner*>(owner);
  EXPECT_EQ(s, &o.fixture->sender);
  o.fixture->calls.push_back({o.index, value, ""});
  if (o.action) o.action(o);
}

void RecordOther(Sender*, void* owner, intptr_t value) {
  Owner& o = *static_cast<Owner*>(owner);
  o.fixture->calls.push_back({o.index, value, "other"});
}

class NotifyEventTest : public Fixture {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) owners[i] = {i, this, nullptr};
  }
  std::vector<int> CallOrder() const {
    std::vector<int> order;
    for (const Call& c : calls) order.push_back(c.owner);
    return order;
  }
  // Clears the log first and fires second, so the calls of this one firing are left for the caller
  // to check.
  void FireAndClear() {
    calls.clear();
    event.Fire(&sender);
  }
  Owner owners[4];
};

TEST_F(NotifyEventTest, AscendingOwnerOrderAndResubscribe) {
  // Subscribed from 3 down to 0, so the ascending delivery checked below cannot come from the
  // order of subscription.
  for (int i = 3; i >= 0; --i) event.Subscribe(&owners[i], &Record, i * 10);
  event.Subscribe(&owners[2], &RecordOther, 77);  // replaces, keeps one record
  EXPECT_EQ(event.Count(), 4);
  FireAndClear();
  ASSERT_EQ(CallOrder(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(calls[2].value, 77);
  EXPECT_EQ(calls[2].detail, "other");

  event.Subscribe(&owners[1], nullptr, 0);  // a null callback unsubscribes
  EXPECT_FALSE(event.IsSubscribed(&owners[1]));
  event.Unsubscribe(&owners[1]);  // absent: nothing happens
  FireAndClear();
  EXPECT_EQ(CallOrder(), (std::vector<int>{0, 2, 3}));
}

TEST_F(NotifyEventTest, OwnersThatDifferAboveThirtyTwoBits) {
  // Only the callback's owner argument uses these; they are never read.
  void* low = reinterpret_cast<void*>(uintptr_t{0x100001000});
  // Both addresses have the same low 32 bits, 0x00001000. An order or an equality test on
  // truncated addresses would merge the two owners into one record, and Count would not be 2.
  void* high = reinterpret_cast<void*>(uintptr_t{0x200001000});
  std::vector<void*> seen;
  static std::vector<void*>* s_seen;
  s_seen = &seen;
  auto cb = [](Sender*, void* owner, intptr_t) { s_seen->push_back(owner); };
  event.Subscribe(high, cb, 0);
  event.Subscribe(low, cb, 0);
  EXPECT_EQ(event.Count(), 2);
  event.Fire(&sender);
  EXPECT_EQ(seen, (std::vector<void*>{low, high}));

  // The value holds a whole pointer.
  static intptr_t s_value;
  // Drops the two made-up owners, so the next firing reaches only the callback that stores the
  // value.
  event.Clear();
  event.Subscribe(&owners[0], [](Sender*, void*, intptr_t v) { s_value = v; }, reinterpret_cast<intptr_t>(high));
  event.Fire(&sender);
  EXPECT_EQ(reinterpret_cast<void*>(s_value), high);
}

TEST_F(NotifyEventTest, ChangesFromCallbacksWaitForTheEndOfTheDelivery) {
  // Every action runs inside the callback of owner 1, so &o - 1 is owner 0 and &o + 2 is owner 3.
  // The delivered order is 0, 1, 2 in each case, since neither an addition nor a removal touches
  // the running delivery; only subscribedAfter differs.
  struct Case {
    const char* what;
    void (*action)(Owner& self);  // run by owner 1
    std::vector<int> delivered;
    std::vector<bool> subscribedAfter;  // owners 0..3
  } cases[] = {
      {"self-unsubscribe", [](Owner& o) { o.fixture->event.Unsubscribe(&o); }, {0, 1, 2}, {true, false, true, false}},
      {"unsubscribe a later owner",
       [](Owner& o) { o.fixture->event.Unsubscribe(&o + 1); },
       {0, 1, 2},
       {true, true, false, false}},
      {"subscribe a new owner", [](Owner& o) { o.fixture->event.Subscribe(&o + 2, &Record, 5); }, {0, 1, 2}, {true, true, true, true}},
      {"subscribe then unsubscribe",
       [](Owner& o) {
         o.fixture->event.Subscribe(&o + 2, &Record, 5);
         o.fixture->event.Unsubscribe(&o + 2);
       },
       {0, 1, 2},
       {true, true, true, false}},
      {"unsubscribe then subscribe",
       [](Owner& o) {
         // The removal wins although the subscription comes later: within one delivery, an owner
         // that was unsubscribed ends up unsubscribed in either order of the two calls.
         o.fixture->event.Unsubscribe(&o);
         o.fixture->event.Subscribe(&o, &Record, 9);
       },
       {0, 1, 2},
       {true, false, true, false}},
      {"null callback while firing", [](Owner& o) { o.fixture->event.Subscribe(&o - 1, nullptr, 0); }, {0, 1, 2}, {false, true, true, false}},
      {"clear, then subscribe",
       [](Owner& o) {
         // Clear also outweighs a subscription made after it in the same delivery, so owner 3 is
         // absent at the end.
         o.fixture->event.Clear();
         o.fixture->event.Subscribe(&o + 2, &Record, 5);
       },
       {0, 1, 2},
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    event.Clear();
    // Actions left from the previous case would otherwise change the event again; owner 3 never
    // gets one.
    for (int i = 0; i < 3; ++i) owners[i].action = nullptr;
    for (int i = 0; i < 3; ++i) event.Subscribe(&owners[i], &Record, i);
    owners[1].action = c.action;
    FireAndClear();
    EXPECT_EQ(CallOrder(), c.delivered);
    EXPECT_FALSE(event.IsFiring());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(event.IsSubscribed(&owners[i]), c.subscribedAfter[i]) << "owner " << i;
  }
}

TEST_F(NotifyEventTest, NestedFiringKeepsTheOuterDeliveryValid) {
  // Owner 0 fires the event again once from its callback; during the inner
  // delivery owner 1 unsubscribes owner 2 and subscribes owner 3.
  static bool s_inner;
  s_inner = false;
  owners[0].action = [](Owner& o) {
    if (s_inner) return;
    Fixture& f = *o.fixture;
    s_inner = true;
    // Owner 1 queues its two changes during this call. They must stay queued when it returns,
    // because the outer delivery has yet to visit owners 1 and 2.
    f.event.Fire(&f.sender);
    s_inner = false;
    // The inner delivery ended but the outer one still visits the records.
    EXPECT_TRUE(f.event.IsFiring());
    EXPECT_TRUE(f.event.IsSubscribed(&o + 2));
    EXPECT_FALSE(f.event.IsSubscribed(&o + 3));
  };
  owners[1].action = [](Owner& o) {
    // Limits the changes to the inner delivery; in the outer one owner 1 is only logged.
    if (!s_inner) return;
    o.fixture->event.Unsubscribe(&o + 1);
    o.fixture->event.Subscribe(&o + 2, &Record, 3);
  };
  for (int i = 0; i < 3; ++i) event.Subscribe(&owners[i], &Record, i);
  FireAndClear();
  // Outer 0, inner 0 1 2, outer 1 2.
  EXPECT_EQ(CallOrder(), (std::vector<int>{0, 0, 1, 2, 1, 2}));
  EXPECT_FALSE(event.IsFiring());
  EXPECT_FALSE(event.IsSubscribed(&owners[2]));
  EXPECT_TRUE(event.IsSubscribed(&owners[3]));
}

TEST(NotifyEvent, CallbackMayDestroyTheEvent) {
  struct Publisher {
    num::NotifyEvent<Publisher> destroyed;
  };
  static int s_calls;
  s_calls = 0;
  auto* publisher = new Publisher;
  int a = 0, b = 0;
  // Delivery goes by address, so the callback that deletes the publisher is given the lower one
  // and runs first. The event dies with its publisher in the middle of Fire, and the second
  // callback must then not run, which leaves the count at 1.
  int* first = &a < &b ? &a : &b;
  int* second = &a < &b ? &b : &a;
  publisher->destroyed.Subscribe(first, [](Publisher* p, void*, intptr_t) {
    ++s_calls;
    delete p;
  });
  publisher->destroyed.Subscribe(second, [](Publisher*, void*, intptr_t) { ++s_calls; });
  publisher->destroyed.Fire(publisher);
  EXPECT_EQ(s_calls, 1);
}

TEST(NotifyEventEx, DetailedCallbackIsPreferred) {
  num::NotifyEventEx<Sender, Info> event;
  static std::vector<std::string> s_log;
  s_log.clear();
  auto plain = [](Sender*, void*, intptr_t v) { s_log.push_back("plain " + std::to_string(v)); };
  auto detailed = [](Sender*, Info* info, void*, intptr_t v) {
    s_log.push_back("detailed " + info->text + " " + std::to_string(v));
  };
  int owners[3];
  event.Subscribe(&owners[0], +plain, 1);
  event.Subscribe(&owners[1], +plain, 2);
  event.Subscribe(&owners[1], +detailed, 3);  // both kept; detailed wins
  event.Subscribe(&owners[2], +detailed, 4);
  // An owner has one value shared by both kinds of callback: this call changes it from 4 to 5, and
  // the detailed callback then reports 5.
  event.Subscribe(&owners[2], +plain, 5);  // does not remove the detailed one
  Sender sender;
  Info info{"found"};
  event.Fire(&sender, &info);
  EXPECT_EQ(s_log, (std::vector<std::string>{"plain 1", "detailed found 3", "detailed found 5"}));

  event.Subscribe(&owners[0], nullptr);
  EXPECT_FALSE(event.IsSubscribed(&owners[0]));
  EXPECT_EQ(event.Count(), 2);
}

TEST(NotifyEventEx, QueuedSubscriptionsKeepTheirKind) {
  num::NotifyEventEx<Sender, Info> event;
  static num::NotifyEventEx<Sender, Info>* s_event;
  static int s_owner;
  static std::vector<std::string> s_log;
  s_event = &event;
  s_log.clear();
  int first;
  event.Subscribe(&first, +[](Sender*, void*, intptr_t) {
    s_log.push_back("first");
    // Runs in both firings. The second one queues the same owner again, which does not add a call
    // to that delivery.
    s_event->Subscribe(&s_owner, +[](Sender*, Info* i, void*, intptr_t) { s_log.push_back("late " + i->text); });
  });
  Sender sender;
  Info info{"x"};
  event.Fire(&sender, &info);
  EXPECT_EQ(s_log, (std::vector<std::string>{"first"}));
  s_log.clear();
  event.Fire(&sender, &info);
  ASSERT_EQ(s_log.size(), 2u);
  // Searched for rather than compared by position, since the order depends on whether the local or
  // the static owner has the lower address.
  EXPECT_NE(std::find(s_log.begin(), s_log.end(), "late x"), s_log.end());
}

}  // namespace
