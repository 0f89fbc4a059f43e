#ifndef VQ_BALANCEDSORTTREE_H
#define VQ_BALANCEDSORTTREE_H

namespace vq {

class BalancedSortTreeData;

// A size-balanced binary sort tree over caller-owned nodes. The nodes point at
// data objects that decide the order through their compare operation; the
// root node stays the root (rebalancing moves data between nodes instead of
// replacing it). Elements that compare equal keep no particular order.
class BalancedSortTree
{
public:
    struct Node {
        BalancedSortTreeData *data = nullptr;
        int order = 0;       // the order value handed to compare against this node's data
        int count = 0;       // number of nodes in the subtree, this one included
        Node *left = nullptr;
        Node *right = nullptr;
    };

    static void initNode(Node *node, BalancedSortTreeData *data, int order);
    // Adds an initialised node below root (which must be initialised too).
    static void insert(Node *root, Node *node);
    // Writes the data pointers of the subtree in order and advances cursor.
    static void collect(const Node *node, BalancedSortTreeData **&cursor);

private:
    static int size(const Node *node) { return node ? node->count : 0; }
    static void rebalance(Node *node);
    static void rotateRight(Node *node);
    static void rotateLeft(Node *node);
    // The rotation from the child on side from to the side to.
    static void rotate(Node *node, Node *Node::*from, Node *Node::*to);
};

// A sort order packs up to eight keys, one per 4-bit nibble, the lowest
// nibble first. Moves key to the lowest nibble; the keys that stood before it
// move up one nibble, the ones after it stay. Only the eight nibbles are
// searched: an order that lacks the key, or has it first, comes back as it is.
int moveSortKeyToFront(int order, int key);

} // namespace vq

#endif
