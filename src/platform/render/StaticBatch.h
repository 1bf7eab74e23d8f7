#pragma once
// Merges many static mesh pieces into one mesh per look (texture, see-through, emission,
// shadow casting) and per square cell of the ground, so a city block costs a draw per look
// and cells off screen are still culled as a whole. Colours and texture scale/offset are
// baked into the vertices.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fc {

class MeshRenderer;

// One merged mesh ready to draw, in the space the pieces were given in.
struct MergedChunk {
    std::shared_ptr<const MeshData> mesh; // bounds set
    std::string texture;
    bool transparent = false;
    bool castShadows = true;
    Color emission{0, 0, 0, 1};
    int cellX = 0; // the cell (floor of x / cellSize, z / cellSize) holding the pieces' centres
    int cellZ = 0;
};

class StaticBatch {
public:
    // Cells of `cellSize` metres; a size of 0 or less puts everything in one cell.
    explicit StaticBatch(float cellSize = 64);

    void add(const MeshData& mesh, const Mat4& transform, const Material& material,
             bool castShadows = true);
    void add(Primitive primitive, const Mat4& transform, const Material& material,
             bool castShadows = true);
    // A renderer's mesh, first material and shadow flag, posed by `transform` (its world
    // pose when merging into world space).
    void add(const MeshRenderer& renderer, const Mat4& transform);

    size_t pieceCount() const { return pieces_; }
    size_t chunkCount() const { return chunks_.size(); }
    // The merged chunks; the batch is empty afterwards.
    std::vector<MergedChunk> take();

private:
    using Key = std::tuple<int, int, std::string, bool, bool, float, float, float, float>;
    struct Open {
        MergedChunk chunk;
        MeshData data;
    };
    float cellSize_;
    size_t pieces_ = 0;
    std::map<Key, Open> chunks_;
};

} // namespace fc
