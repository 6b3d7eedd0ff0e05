// Handles to partners seen through an interface: found on an object, empty when nothing there implements it, and
// empty once the partner's component is destroyed.
#include "engine/core/PartnerRef.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

class Greeter {
 public:
  virtual int greet() = 0;

 protected:
  ~Greeter() = default;
};

class Plain : public qm::Behaviour {};
class Friendly : public qm::Behaviour, public Greeter {
 public:
  int greet() override { return ++greetings; }
  int greetings = 0;
};

TEST(PartnerRefTest, FindsTheImplementerEmptiesWhenItGoesAndIgnoresOthers) {
  qm::World world;
  qm::GameObject& o = world.createObject("Host");
  o.addComponent<Plain>();
  auto& f = o.addComponent<Friendly>();

  auto ref = qm::PartnerRef<Greeter>::on(&o);
  ASSERT_TRUE(ref) << "the second component implements it";
  EXPECT_EQ(ref->greet(), 1);
  EXPECT_EQ(f.greetings, 1);

  qm::PartnerRef<Greeter> direct = &f;  // from the implementing class itself
  EXPECT_EQ(direct.get(), ref.get());
  EXPECT_FALSE(qm::PartnerRef<Greeter>(o.getComponent<Plain>())) << "a component that does not implement it";
  EXPECT_FALSE(qm::PartnerRef<Greeter>::on(&world.createObject("Empty")));
  EXPECT_FALSE(qm::PartnerRef<Greeter>::on(nullptr));

  world.destroy(&f);
  EXPECT_TRUE(ref) << "destruction waits for the end of the phase";
  world.processDestroys();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(direct);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
