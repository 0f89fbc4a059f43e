#include "util/BalancedSortTree.h"

#include "util/SortTreeData.h"

#include <memory>
#include <utility>

namespace vq {

void BalancedSortTree::initNode(Node *node, BalancedSortTreeData *data, int sortKey)
{
    node->data = data;
    node->sortKey = sortKey;
    node->count = 1;
    node->left = nullptr;
    node->right = nullptr;
}

void BalancedSortTree::insert(Node *root, Node *node)
{
    Node *const x = root;
    ++x->count;
    BalancedSortTreeData *const element = node->data;
    if (element->compare(x->data, x->sortKey) < 0) {
        if (!x->left) {
            x->left = node;
        } else if (x->right) {
            insert(x->left, node);
            if (x->left->count > 2 * x->right->count)
                rotateRight(x);
        } else {
            // x has a leaf on the left only: the three elements spread over x
            // and two leaves.
            Node *const leaf = x->left;
            x->right = node;
            node->data = x->data;
            if (element->compare(leaf->data, x->sortKey) < 0) {
                x->data = leaf->data;
                leaf->data = element;
            } else {
                x->data = element;
            }
        }
        return;
    }
    if (!x->right) {
        x->right = node;
    } else if (x->left) {
        insert(x->right, node);
        if (x->right->count > 2 * x->left->count)
            rotateLeft(x);
    } else {
        Node *const leaf = x->right;
        x->left = node;
        node->data = x->data;
        if (leaf->data->compare(element, x->sortKey) < 0) {
            x->data = leaf->data;
            leaf->data = element;
        } else {
            x->data = element;
        }
    }
}

void BalancedSortTree::rotateLeft(Node *x)
{
    Node *const l = x->left;
    Node *const r = x->right;
    Node *const rl = r->left;
    Node *const rr = r->right;
    if (2 * size(rr) >= size(rl) + size(l) + 1) {
        std::swap(x->data, r->data);
        r->left = l;
        r->right = rl;
        x->left = r;
        x->right = rr;
        r->count = size(l) + size(rl) + 1;
        return;
    }
    Node *const rll = rl->left;
    Node *const rlr = rl->right;
    std::swap(x->data, rl->data);
    rl->left = l;
    rl->right = rll;
    r->left = rlr;
    x->left = rl;
    x->right = r;
    r->count -= size(rll) + 1;
    rl->count = size(l) + size(rll) + 1;

    if (r->left) {
        if (size(r->right) > 2 * r->left->count)
            rotateLeft(r);
    } else if (size(r->right) != 1) {
        straightenRight(r);
    }
    if (rl->right) {
        if (size(l) > 2 * rl->right->count)
            rotateRight(rl);
    } else if (size(l) != 1) {
        straightenLeft(rl);
    }
}

void BalancedSortTree::rotateRight(Node *x)
{
    Node *const l = x->left;
    Node *const r = x->right;
    Node *const ll = l->left;
    Node *const lr = l->right;
    if (2 * size(ll) >= size(lr) + size(r) + 1) {
        std::swap(x->data, l->data);
        l->left = lr;
        l->right = r;
        x->left = ll;
        x->right = l;
        l->count = size(lr) + size(r) + 1;
        return;
    }
    Node *const lrl = lr->left;
    Node *const lrr = lr->right;
    std::swap(x->data, lr->data);
    l->right = lrl;
    lr->left = lrr;
    lr->right = r;
    x->left = l;
    x->right = lr;
    l->count -= size(lrr) + 1;
    lr->count = size(r) + size(lrr) + 1;

    if (l->right) {
        if (size(l->left) > 2 * l->right->count)
            rotateRight(l);
    } else if (size(l->left) != 1) {
        straightenLeft(l);
    }
    if (lr->left) {
        if (size(r) > 2 * lr->left->count)
            rotateLeft(lr);
    } else if (size(r) != 1) {
        straightenRight(lr);
    }
}

void BalancedSortTree::straightenLeft(Node *x)
{
    Node *const l = x->left;
    l->count = 1;
    Node *c = l->left;
    BalancedSortTreeData *const old = x->data;
    if (c) {
        x->data = l->data;
        l->data = c->data;
        l->left = nullptr;
    } else {
        c = l->right;
        x->data = c->data;
        l->right = nullptr;
    }
    c->data = old;
    x->right = c;
}

void BalancedSortTree::straightenRight(Node *x)
{
    Node *const r = x->right;
    r->count = 1;
    Node *c = r->right;
    BalancedSortTreeData *const old = x->data;
    if (c) {
        x->data = r->data;
        r->data = c->data;
        r->right = nullptr;
    } else {
        c = r->left;
        x->data = c->data;
        r->left = nullptr;
    }
    c->data = old;
    x->left = c;
}

void BalancedSortTree::collect(const Node *node, BalancedSortTreeData **&cursor)
{
    while (node) {
        if (node->left)
            collect(node->left, cursor);
        *cursor++ = node->data;
        node = node->right;
    }
}

void BalancedSortTree::sort(BalancedSortTreeData **array, int n, int sortKey)
{
    if (n < 1)
        return;
    std::unique_ptr<Node[]> nodes(new Node[size_t(n)]);
    initNode(&nodes[0], array[0], sortKey);
    for (int i = n - 1; i >= 1; --i) {
        initNode(&nodes[size_t(i)], array[i], sortKey);
        insert(&nodes[0], &nodes[size_t(i)]);
    }
    BalancedSortTreeData **cursor = array;
    collect(&nodes[0], cursor);
}

void moveSortCriterionToFront(int &sortKey, int criterion)
{
    const unsigned int bits = static_cast<unsigned int>(sortKey);
    const unsigned int wanted = static_cast<unsigned int>(criterion) & 0xFu;
    for (int position = 0; position < 8; ++position) {
        if (((bits >> (4 * position)) & 0xFu) != wanted)
            continue;
        if (position == 0)
            return;
        const unsigned int below = bits & ((1u << (4 * position)) - 1u);
        const unsigned int above = position == 7 ? 0u : bits & ~((1u << (4 * (position + 1))) - 1u);
        sortKey = static_cast<int>(above | (below << 4) | wanted);
        return;
    }
}

} // namespace vq
