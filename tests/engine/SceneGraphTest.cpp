// Scene graph: bounding boxes, coordinate conversion, draw order and what the visit hands on.
#include "Recording.h"

#include <algorithm>
#include <random>

using namespace eng;
using namespace tamtest;

namespace {

// Builds small node trees, runs one frame and checks what reached the renderer, or asks nodes
// directly for their boxes, converted points and child order. Setup installs a recording renderer
// in place of the fixture's own and puts an empty scene on stage. Each sprite's texture carries a
// name, so a frame can be read back as a list of names in draw order. The record holds a single
// frame, so tree changes must come before the step that draws them.
class SceneGraphTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Director::getInstance()->setRenderer(&quads);
        runScene(Scene::create());
    }
    // A sprite of a w x h placeholder picture, named by its texture.
    Sprite* picture(const std::string& name, int w = 10, int h = 10) {
        return Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(Texture2D::createPlaceholder(name, w, h), name));
    }
    // Steps a frame itself, so two calls draw twice and only the second frame's quads remain.
    // Plain nodes, layers and scenes add no names.
    std::vector<std::string> drawn() {
        step(1);
        std::vector<std::string> names;
        for (const auto& q : quads.quads)
            names.push_back(q.texture->getName());
        return names;
    }
    // The Director is handed this member's address, so it has to outlive every frame stepped while
    // it is installed.
    QuadLog quads;
};

TEST_F(SceneGraphTest, BoundingBoxFollowsAnchorScaleAndPosition) {
    // The box's corner is the position less anchor times scaled size. With anchor (0.5, 0), scale
    // 0.5 x 3, the size is 20 x 60 and the corner (100 - 10, 200 - 0). A scale of -1 still gives a
    // positive width.
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY;
        Rect expected; // content 40 x 20 at position (100, 200)
    } cases[] = {
        {{0.5f, 0.5f}, 1, 1, Rect(80, 190, 40, 20)},
        {{0, 0}, 1, 1, Rect(100, 200, 40, 20)},
        {{1, 1}, 1, 1, Rect(60, 180, 40, 20)},
        {{0.5f, 0.5f}, 2, 2, Rect(60, 180, 80, 40)},
        {{0.5f, 0}, 0.5f, 3, Rect(90, 200, 20, 60)},
        {{0.5f, 0.5f}, -1, 1, Rect(80, 190, 40, 20)}, // mirrored: same area
        {{0, 0}, 0, 1, Rect(100, 200, 0, 20)},
    };
    // These nodes are never added to a scene: the box comes from the node's own values, with no
    // parent or frame needed.
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 200);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        EXPECT_EQ(node->getBoundingBox(), c.expected)
            << "anchor " << c.anchor.x << "," << c.anchor.y << " scale " << c.scaleX << ","
            << c.scaleY;
    }
}

TEST_F(SceneGraphTest, DefaultsOfTheNodeKinds) {
    const Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(win, Size(540, 960));
    Sprite* sprite = picture("s", 30, 16);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 16));
    // The casts give the braced list one element type, since the three create calls return
    // different pointers.
    for (Node* node : {static_cast<Node*>(Layer::create()), static_cast<Node*>(Scene::create()),
                       static_cast<Node*>(Menu::create({}))}) {
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        EXPECT_EQ(node->getContentSize(), win);
    }
}

TEST_F(SceneGraphTest, ConvertsBetweenNodeAndWorldSpace) {
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 300);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);
    scene()->addChild(parent);
    // The parent's content corner is at (200 - 100, 300 - 100); the child is 2x further out.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 240));
    // The inverse path: (120 - 100) / 2 = 10 and (240 - 200) / 2 = 20.
    EXPECT_EQ(parent->convertToNodeSpace(Vec2(120, 240)), Vec2(10, 20));
    EXPECT_EQ(child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 4))), Vec2(3, 4));
}

TEST_F(SceneGraphTest, ChildrenDrawByZThenInsertionAroundTheirParent) {
    Sprite* parent = picture("parent");
    scene()->addChild(parent);
    parent->addChild(picture("z1-first"), 1);
    parent->addChild(picture("z-1"), -1);
    parent->addChild(picture("z1-second"), 1);
    parent->addChild(picture("z0"), 0);
    parent->addChild(picture("z-5"), -5);
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"z-5", "z-1", "parent", "z0", "z1-first", "z1-second"}));
    // Index 0 is the lowest z, not the first one added, because getChildren returns draw order.
    // Within its new z the moved child counts as the latest arrival, so it lands behind z1-second.
    parent->reorderChild(parent->getChildren()[0], 1); // z-5 moves to the top of z 1
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"z-1", "parent", "z0", "z1-first", "z1-second", "z-5"}));
    EXPECT_EQ(parent->getChildren().back()->getLocalZOrder(), 1);
}

// Children added after the order was read are merged into it: in order, out of order, and
// after a removal from the middle.
TEST_F(SceneGraphTest, ChildrenAddedAfterADrawJoinTheOrder) {
    Sprite* parent = picture("parent");
    scene()->addChild(parent);
    parent->addChild(picture("a2"), 2);
    parent->addChild(picture("b5"), 5);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"parent", "a2", "b5"}));
    parent->addChild(picture("c5"), 5); // sorts last
    parent->addChild(picture("d2"), 2); // behind b5 and c5
    parent->addChild(picture("e-1"), -1);
    parent->addChild(picture("f9"), 9);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"e-1", "parent", "a2", "d2", "b5", "c5", "f9"}));
    // The list holds only children, not the parent: e-1, a2, d2, so index 2 is d2.
    parent->removeChild(parent->getChildren()[2]); // d2
    parent->addChild(picture("g2"), 2);
    parent->addChild(picture("h5"), 5);
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"e-1", "parent", "a2", "g2", "b5", "c5", "h5", "f9"}));
}

// Many removals between two reads, among adds on several z: the order read is the one of a
// list that had each removal done at once, and a child taken off twice goes once.
TEST_F(SceneGraphTest, RemovalsBetweenReadsKeepTheOrder) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    // Holds a reference to each child, so those left at the end can still be asked for their
    // parent after removeAllChildren.
    std::vector<RefPtr<Node>> model; // in draw order
    // A fixed seed gives the same sequence in every run, so a failing round can be repeated.
    std::mt19937 draw(11);
    // Compares z alone; upper_bound then places a new child behind all those of equal z, which is
    // insertion order.
    auto drawnBefore = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    };
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 5; ++i) {
            Node* child = Node::create();
            // Every seventh round spreads z over -1 to 1; the others append at z 1. The cast comes
            // before the subtraction so that 0 becomes -1 in signed arithmetic.
            const int z = round % 7 == 0 ? static_cast<int>(draw() % 3) - 1 : 1;
            parent->addChild(child, z);
            model.insert(
                std::upper_bound(model.begin(), model.end(), RefPtr<Node>(child), drawnBefore),
                RefPtr<Node>(child));
        }
        // Five go in and at most four come out, so the list grows by one a round and ends at 100.
        for (int i = 0; i < 4 && !model.empty(); ++i) {
            const std::size_t at = round % 3 == 0 ? 0 : draw() % model.size();
            Node* child = model[at].get();
            parent->removeChild(child);
            parent->removeChild(child); // already gone: nothing
            EXPECT_EQ(child->getParent(), nullptr);
            // Erased last: the model's reference keeps the child valid through the second removal
            // and the parent check.
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // The count must be right even in rounds where the order is not read.
        ASSERT_EQ(parent->getChildrenCount(), model.size()) << "round " << round;
        // Rounds 3, 7, 11 and so on skip the read, so the next one covers ten adds and eight
        // removals.
        if (round % 4 == 3)
            continue; // the next round removes more before anyone reads
        const std::vector<Node*>& children = parent->getChildren();
        ASSERT_EQ(children.size(), model.size()) << "round " << round;
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(children[i], model[i].get()) << "round " << round << ", child " << i;
    }
    // Round 99 skipped its read, so this meets changes that no getChildren call has followed.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    for (const auto& child : model)
        EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(SceneGraphTest, InvisibleSubtreesAreSkippedAndOpacityAndScaleAccumulate) {
    Sprite* hidden = picture("hidden");
    hidden->setVisible(false);
    hidden->addChild(picture("under-hidden"));
    scene()->addChild(hidden);

    Node* holder = Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2);
    holder->setOpacity(128);
    Sprite* inner = picture("inner", 10, 20);
    inner->setPosition(5, 5); // centre, in the holder's space
    inner->setOpacity(128);
    holder->addChild(inner);
    scene()->addChild(holder);

    ASSERT_EQ(drawn(), std::vector<std::string>{"inner"});
    const QuadLog::Quad& quad = quads.quads[0];
    // The centre is 100 + 2 * 5 = 110 on both axes and the size 20 x 40, so the corner is (110 -
    // 10, 110 - 20).
    EXPECT_EQ(quad.destination, Rect(100, 90, 20, 40));
    // 128 * 128 / 255 is about 64.25; the tolerance allows for rounding.
    EXPECT_NEAR(quad.alpha, 64, 1);
    EXPECT_EQ(renderer.lastFrameQuads(), 0u); // the fixture's own renderer was swapped out

    // The null renderer, given no geometry, counts the same quads.
    scene()->addChild(picture("second"));
    ASSERT_EQ(drawn().size(), 2u);
    Director::getInstance()->setRenderer(&renderer);
    // Steps directly, because drawn() would return the log's old frame now that it is no longer
    // the renderer.
    step(1);
    EXPECT_EQ(renderer.lastFrameQuads(), 2u);
}

TEST_F(SceneGraphTest, SpriteShowsATrimmedFrameAtItsOffset) {
    Texture2D* sheet = Texture2D::createPlaceholder("sheet", 64, 64);
    // 20 x 10 of a 40 x 40 picture, trimmed 6 right and 4 up of centre.
    SpriteFrame* frame =
        SpriteFrame::create(sheet, Rect(0, 0, 20, 10), "trimmed", Vec2(6, 4), Size(40, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    // The size is that of the untrimmed picture, so the anchor refers to the whole 40 x 40 and
    // trimming doesn't shift the image.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_EQ(sprite->describePicture(), "trimmed");
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(quads.quads[0].destination, Rect(100 - 10 + 6, 100 - 5 + 4, 20, 10));
}

TEST_F(SceneGraphTest, LabelSizesToItsTextOrItsDimensions) {
    Label* free = Label::createWithTTF("Hello", "missing-font.ttf", 30);
    ASSERT_NE(free, nullptr);
    // Text sizes are only compared, never given as numbers, so the test doesn't depend on a font's
    // metrics.
    const Size one = free->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    EXPECT_EQ(free->describeText(), "Hello");
    // The new size is read without a frame in between, so setString has to take effect on it at
    // once.
    free->setString("Hello\nHello");
    EXPECT_GT(free->getContentSize().height, one.height);

    Label* boxed = Label::createWithTTF("x", "missing-font.ttf", 30, Size(300, 200),
                                        TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 200));
    boxed->setAnchorPoint(Vec2(0, 0));
    scene()->addChild(boxed);
    ASSERT_EQ(drawn().size(), 1u);
    // With anchor and position at zero the box spans x 0 to 300 and y 0 to 200, y pointing up.
    const Rect& d = quads.quads[0].destination;
    EXPECT_FLOAT_EQ(d.getMaxX(), 300); // right aligned
    EXPECT_FLOAT_EQ(d.getMinY(), 0);   // bottom aligned
}

} // namespace
