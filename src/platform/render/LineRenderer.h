#pragma once
#include <memory>
#include <vector>

#include "common/Color.h"
#include "common/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

// A polyline in world space, drawn as a camera-facing strip of triangles
// whose width and colour blend from start to end. The material's "_Color"
// multiplies the vertex colour, so fading a shared line material fades every
// line that uses it.
class LineRenderer : public Component {
public:
    ~LineRenderer() override;

    void SetPositionCount(int count) { positions_.resize(size_t(count < 0 ? 0 : count)); }
    int positionCount() const { return int(positions_.size()); }
    void SetPosition(int index, Vec3 p) { positions_[size_t(index)] = p; }
    Vec3 GetPosition(int index) const { return positions_[size_t(index)]; }
    void SetPositions(const Vec3* points, int count);
    const std::vector<Vec3>& positions() const { return positions_; }

    float startWidth = 0.03f;
    float endWidth = 0.03f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Material> sharedMaterial;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> positions_;
    size_t slot_ = RenderList<LineRenderer>::kNotListed;
};
