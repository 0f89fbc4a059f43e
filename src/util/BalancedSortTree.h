#ifndef VQ_BALANCEDSORTTREE_H
#define VQ_BALANCEDSORTTREE_H

namespace vq {

class BalancedSortTreeData;

// A size-balanced binary sort tree over caller-owned nodes. The nodes point at
// data objects that decide the order through their compare operation. Of a
// node with two children neither subtree holds more than twice the other; a
// node with one child has a leaf as that child. Rotations move data between
// nodes, so the top node of a subtree stays its top node and the first node
// of a block stays the root for the whole build. Equal elements go right.
class BalancedSortTree
{
public:
    struct Node {
        BalancedSortTreeData *data = nullptr;
        int sortKey = 0;     // handed unchanged to every compare made at this node
        int count = 0;       // number of nodes in the subtree, this one included
        Node *left = nullptr;
        Node *right = nullptr;
    };

    static void initNode(Node *node, BalancedSortTreeData *data, int sortKey);
    // Adds an initialised, unlinked node below root (which must exist). The
    // recursion goes no deeper than the tree's height, which the balance keeps
    // logarithmic.
    static void insert(Node *root, Node *node);
    // Writes the data pointers of the subtree in order and advances cursor.
    static void collect(const Node *node, BalancedSortTreeData **&cursor);
    // Sorts n element pointers in place, inserting the last first over one
    // block of nodes; fewer than one element allocates nothing.
    static void sort(BalancedSortTreeData **array, int n, int sortKey);

private:
    static int size(const Node *node) { return node ? node->count : 0; }
    static void rotateLeft(Node *node);
    static void rotateRight(Node *node);
    static void straightenLeft(Node *node);
    static void straightenRight(Node *node);
};

// A sort key packs up to eight criteria, one per 4-bit group, the lowest
// group first. Moves the criterion to the lowest group; the criteria that
// stood before it move up one group, the ones after it stay. Only the eight
// groups are searched: a key that lacks the criterion, or has it first,
// stays as it is.
void moveSortCriterionToFront(int &sortKey, int criterion);

} // namespace vq

#endif
