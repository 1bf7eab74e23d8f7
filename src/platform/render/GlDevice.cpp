/*
 * Draws one RenderFrame and its UI list through OpenGL. The constructor builds the programs,
 * vertex layouts and shadow map; render() then drops meshes whose owners are gone, uploads the
 * frame's instances into one buffer, and takes each view through the shadow, sky, mesh and effect
 * passes before the UI goes on top. Meshes, named textures and named targets are built on first
 * use and cached in Impl. The passes share GL state such as depth writes, blending and the active
 * texture unit, so a pass must put back what it changes. The GL context must be current
 * throughout, destructor included.
 */
#include "platform/render/GlDevice.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDraw.h"

#ifdef FC_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <array>
#include <cstddef>
#include <unordered_map>

namespace fc {
namespace {

// Seven vec4 attributes make up an instance: 7 * 4 = 28 floats, 112 bytes. setupInstanceAttribs
// walks them in 16-byte steps, so a new field must change both.
static_assert(sizeof(InstanceData) == 28 * sizeof(float));
// The attribute sizes in upload() add up to this: position 3, normal 3, uv 2, color 4.
static_assert(sizeof(Vertex) == 12 * sizeof(float));
static_assert(sizeof(FxVertex) == 9 * sizeof(float));
// 2 + 2 + 4 + 4 + 4 floats, matching sizes[] in the constructor. Padding or a new field stops the
// build here instead of skewing the attributes.
static_assert(sizeof(UiVertex) == 16 * sizeof(float));

#ifdef FC_GLES
// GLES gives fragment shaders no default float precision, so the header has to set one.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// Goes ahead of each source in compile(). #version must come first in a shader, so the sources
// passed in must not carry their own.
constexpr const char* kHeader = "#version 330 core\n";
#endif

// GL takes byte offsets into the bound buffer in the form of a pointer; the cast is kept in this
// one place.
const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Returns the shader name even when compiling fails. The error is logged here, and the link in
// program() then fails and passes it on as 0.
GLuint compile(GLenum type, const char* src, const char* name) {
    const GLuint s = glCreateShader(type);
    const char* parts[] = {kHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logError(std::string("shader ") + name + ": " + log);
    }
    return s;
}

GLuint program(const char* vs, const char* fs, const char* name) {
    const GLuint p = glCreateProgram();
    const GLuint v = compile(GL_VERTEX_SHADER, vs, name), f = compile(GL_FRAGMENT_SHADER, fs, name);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program itself is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        logError(std::string("shader program ") + name + ": " + log);
        // GL gives no program the name 0, so the constructor can simply test the five results to
        // set ok_.
        return 0;
    }
    return p;
}

// Gives -1 for a uniform the linked program does not use, and glUniform calls ignore -1. The
// setters below write to the program in use, not to p, so glUseProgram(p) has to come first.
GLint loc(GLuint p, const char* n) {
    return glGetUniformLocation(p, n);
}
void setVec3(GLuint p, const char* n, const Vec3& v) {
    glUniform3f(loc(p, n), v.x, v.y, v.z);
}
// Alpha is left out. k scales the colour and may push it past 1: red 1.0 with a sun intensity of
// 1.05 is sent as 1.05.
void setColor(GLuint p, const char* n, const Color& c, float k = 1) {
    glUniform3f(loc(p, n), c.r * k, c.g * k, c.b * k);
}
// glm stores a matrix column after column, as GL expects, so no transpose is asked for.
void setMat(GLuint p, const char* n, const Mat4& m) {
    glUniformMatrix4fv(loc(p, n), 1, GL_FALSE, &m[0][0]);
}

// Null pixels reserve storage without filling it, which is how a Target gets its colour image. The
// mipmaps flag also picks the wrapping: patterns repeat over a surface, while the font atlas and
// targets clamp so their edges do not bleed across. The new texture stays bound on the active
// unit.
GLuint uploadTexture(int w, int h, const uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// An image to draw into. Colour is a texture so the UI can sample it afterwards; depth is a
// renderbuffer because nothing reads it back.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    // Also serves to change the size, since the old objects are released first. The new
    // framebuffer is left bound, so the caller must bind the one it wants next.
    void make(int width, int height) {
        release();
        w = width, h = height;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        color = uploadTexture(w, h, nullptr, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            logError("render target incomplete");
    }
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a repeated release do nothing, which lets make() call it on a fresh
        // Target too.
        fbo = color = depth = 0;
    }
};

// A vao of 0 marks a mesh that is not uploaded. count is in indices, so a third of it is the
// triangle count.
struct MeshGpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

} // namespace

// The GL names are plain integers, so destroying Impl frees nothing on the GPU. ~GlDevice deletes
// them by hand, and a new GL object needs a line there as well.
struct GlDevice::Impl {
    GLuint meshProg = 0, shadowProg = 0, skyProg = 0, fxProg = 0, uiProg = 0;
    std::array<MeshGpu, static_cast<size_t>(Primitive::Count)> meshes{};
    GLuint instanceVbo = 0;
    GLuint fxVao = 0, fxVbo = 0, fxEbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    // The core profile will not draw without a vertex array bound, even when no attribute is read,
    // as in sky().
    GLuint emptyVao = 0;
    GLuint white = 0, fontTex = 0;
    // The font that fontTex was made from; drawUi compares addresses to decide whether to upload
    // an atlas.
    const Font* fontBaked = nullptr;
    std::map<std::string, GLuint> textures;
    // Keyed by the view's target name. UI commands use the same name to show the picture.
    std::map<std::string, Target> targets;
    Target screen;
    Target buffer; // the smaller drawing buffer of a scaled screen
    GLuint shadowFbo = 0, shadowTex = 0;
    static constexpr int kShadowSize = 2048;
    FrameStats stats;

    // An empty or unknown name gives plain white, which leaves a colour multiplied by it
    // unchanged. Other names are painted once at 256 x 256 and kept until the device is destroyed.
    GLuint texture(const std::string& name) {
        if (name.empty() || !isTextureName(name)) return white;
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        const auto px = fc::makeTexture(name, 256);
        return textures[name] = uploadTexture(256, 256, px.data(), true);
    }

    // The instance attributes of the bound mesh read the frame's instance buffer from the
    // batch's first instance on (GL 3.3 has no base instance, so the pointers move instead).
    void setupInstanceAttribs(size_t first = 0) {
        // glVertexAttribPointer records the buffer bound at that moment, so this bind must come
        // first. The vertex array to change must already be bound by the caller.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t base = first * sizeof(InstanceData);
        // Locations 3 to 9, one vec4 each. With first = 10 the base is 10 * 112 = 1120 bytes, so
        // location 4 reads from 1136.
        for (int i = 0; i < 7; ++i) {
            const auto l = static_cast<GLuint>(3 + i);
            glEnableVertexAttribArray(l);
            glVertexAttribPointer(l, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  offsetOf(base + static_cast<size_t>(i) * 16));
            // Moves on once per instance instead of once per vertex.
            glVertexAttribDivisor(l, 1);
        }
    }

    // Every instance of a frame, gathered on the CPU and uploaded in one go; each batch
    // remembers where its instances start.
    std::vector<InstanceData> frameInstances;
    // Keyed by the batch's address, so the frame's batch vectors must not be changed or moved
    // between uploadInstances and the last draw.
    std::unordered_map<const Batch*, size_t> firstInstance;
    size_t instanceCapacity = 0; // in instances, of the GPU buffer

    void gather(const std::vector<Batch>& batches) {
        for (const Batch& b : batches) {
            if (b.instances.empty()) continue;
            // Taken before the insert, so it is the index of the batch's own first instance:
            // batches of 5 and 3 start at 0 and 5.
            firstInstance[&b] = frameInstances.size();
            frameInstances.insert(frameInstances.end(), b.instances.begin(), b.instances.end());
        }
    }

    // Has to run before the first pass of the frame, because drawBatch looks up its offsets here.
    // Shadow batches and visible batches share the one buffer.
    void uploadInstances(const RenderFrame& frame) {
        frameInstances.clear();
        firstInstance.clear();
        for (const RenderView& v : frame.views) {
            gather(v.shadowBatches);
            gather(v.batches);
        }
        if (frameInstances.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // Grown by half again when short, so a busy scene settles on one size; orphaned
        // each frame so the driver never waits on last frame's draws.
        if (frameInstances.size() > instanceCapacity)
            instanceCapacity = frameInstances.size() + frameInstances.size() / 2;
        // The first frame with 100 instances reserves 150; later frames of up to 150 keep that
        // size, and one of 151 raises it to 226.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(frameInstances.size() * sizeof(InstanceData)),
                        frameInstances.data());
    }

    // Builds a vertex array that holds both the mesh's own attributes and the instance ones.
    // instanceVbo must already exist; the offsets set here are for instance 0 and drawBatch moves
    // them before drawing.
    MeshGpu upload(const MeshData& d) {
        MeshGpu m;
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
                     d.vertices.data(), GL_STATIC_DRAW);
        const size_t offs[] = {offsetof(Vertex, position), offsetof(Vertex, normal),
                               offsetof(Vertex, uv), offsetof(Vertex, color)};
        // Locations 3 to 9 belong to the instance attributes, hence the jump to 10 for the colour.
        const GLuint locs[] = {0, 1, 2, 10};
        const GLint sizes[] = {3, 3, 2, 4};
        for (size_t i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(locs[i]);
            glVertexAttribPointer(locs[i], sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  offsetOf(offs[i]));
        }
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                     GL_STATIC_DRAW);
        m.count = static_cast<GLsizei>(d.indices.size());
        setupInstanceAttribs();
        // The element buffer binding is part of the vertex array, so unbinding keeps later index
        // buffer binds from changing this mesh.
        glBindVertexArray(0);
        return m;
    }

    // New contents for the buffers of a mesh rewritten while playing.
    static void refill(MeshGpu& m, const MeshData& d) {
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
                     d.vertices.data(), GL_DYNAMIC_DRAW);
        // The vertex array comes before the element buffer; the other way round, the bind would
        // alter whichever vertex array was current. The buffer names stay the same, so the
        // attribute layout remains valid.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                     GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        m.count = static_cast<GLsizei>(d.indices.size());
    }

    static void release(MeshGpu& m) {
        if (!m.vao) return;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        m = {};
    }

    // Merged chunks stay on the GPU while their mesh lives (checked once a frame).
    struct MergedGpu {
        // Weak, so the cache does not keep a mesh alive after the scene has dropped it.
        std::weak_ptr<const MeshData> owner;
        MeshGpu gpu;
        uint32_t version = 0;
    };
    // The raw pointer is only a key and is not followed; owner tells whether it still stands for
    // the same mesh.
    std::unordered_map<const MeshData*, MergedGpu> merged;

    // Finds the GPU copy for a batch, uploading on first use. A merged mesh has priority over the
    // primitive named in b.mesh, and a changed version rewrites the buffers in place.
    MeshGpu& mesh(const Batch& b) {
        if (b.merged) {
            MergedGpu& e = merged[b.merged.get()];
            // A new mesh can be allocated at a dead one's address, so a matching key is not
            // enough. This also catches a fresh entry, whose empty owner locks to null.
            if (e.owner.lock() != b.merged) {
                release(e.gpu);
                e.owner = b.merged;
                e.gpu = upload(*b.merged);
                e.version = b.version;
            } else if (e.version != b.version) {
                refill(e.gpu, *b.merged);
                e.version = b.version;
            }
            return e.gpu;
        }
        MeshGpu& m = meshes[static_cast<size_t>(b.mesh)];
        if (!m.vao) m = upload(Renderer::meshData(b.mesh));
        return m;
    }

    // Meshes whose last shared owner is gone lose their buffers here. erase returns the next
    // iterator, so the loop steps forward only when it keeps an entry.
    void dropDeadMeshes() {
        for (auto it = merged.begin(); it != merged.end();)
            if (it->second.owner.expired()) {
                release(it->second.gpu);
                it = merged.erase(it);
            } else
                ++it;
    }

    // Draws the batch with one instanced call, using the program and texture the caller has bound.
    // countIt is false for shadows, so they add draw calls but do not count the same instances and
    // triangles again.
    void drawBatch(const Batch& b, bool countIt) {
        if (b.instances.empty()) return;
        MeshGpu& m = mesh(b);
        glBindVertexArray(m.vao);
        // Done for every draw, since the batch's place in the buffer changes with the frame. at()
        // throws if the batch was not gathered by uploadInstances.
        setupInstanceAttribs(firstInstance.at(&b));
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        if (countIt) {
            stats.instances += static_cast<int>(b.instances.size());
            // A mesh of 36 indices drawn 10 times adds 36 / 3 * 10 = 120 triangles.
            stats.triangles += m.count / 3 * static_cast<int>(b.instances.size());
        }
    }

    // Fills the one shadow map all views share, so it must run right before the mesh pass of the
    // same view. It leaves its own framebuffer and viewport set; render() sets the view's again
    // afterwards.
    void shadowPass(const RenderView& v) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadowProg);
        setMat(shadowProg, "uLightViewProj", v.lightViewProjection);
        for (const Batch& b : v.shadowBatches)
            drawBatch(b, false);
    }

    void sky(const RenderView& v, const EnvironmentSettings& env) {
        glUseProgram(skyProg);
        // The inverse takes screen positions back to world space, from which a view direction can
        // be found for each pixel.
        setMat(skyProg, "uInvViewProj", glm::inverse(v.projection * v.view));
        setVec3(skyProg, "uEye", v.eye);
        setVec3(skyProg, "uSunDir", env.sunDirection);
        setColor(skyProg, "uSunColor", env.sunColor);
        setColor(skyProg, "uSkyTop", env.skyTop);
        setColor(skyProg, "uSkyHorizon", env.skyHorizon);
        setColor(skyProg, "uGround", env.groundColor);
        // Depth stays as cleared, so whatever is drawn after the sky can cover it.
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        // Three vertices with no buffer behind them: the vertex shader has to place the corners
        // itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        ++stats.drawCalls;
    }

    // Draws the view's batches in the order given. shadows must be false when no shadow pass ran
    // for this view, or the map would still hold older depths.
    void meshes3d(const RenderView& v, const EnvironmentSettings& env, bool shadows) {
        glUseProgram(meshProg);
        setMat(meshProg, "uViewProj", v.projection * v.view);
        setMat(meshProg, "uLightViewProj", v.lightViewProjection);
        glUniform1f(loc(meshProg, "uShadowOn"), shadows ? 1.0f : 0.0f);
        setVec3(meshProg, "uSunDir", env.sunDirection);
        setColor(meshProg, "uSunColor", env.sunColor, env.sunIntensity);
        setColor(meshProg, "uAmbSky", env.ambientSky);
        setColor(meshProg, "uAmbGround", env.ambientGround);
        setColor(meshProg, "uFogColor", env.fogColor);
        glUniform1f(loc(meshProg, "uFogDensity"), env.fogDensity);
        setVec3(meshProg, "uEye", v.eye);
        glUniform1i(loc(meshProg, "uTex"), 0);
        glUniform1i(loc(meshProg, "uShadow"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        // Back to unit 0 before the loop, as texture() may create and bind a texture on the active
        // unit and would otherwise replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& b : v.batches) {
            // Blending on and depth writes off last until the loop ends, so opaque batches must
            // come before the transparent ones.
            if (b.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            glBindTexture(GL_TEXTURE_2D, texture(b.texture));
            drawBatch(b, true);
        }
        // glClear obeys the depth mask too, so leaving it off would keep the next view's depth
        // from being cleared.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Effects are tested against the scene's depth but do not write their own, so they do not hide
    // one another. All of them reuse one pair of buffers, refilled before each draw.
    void effects(const RenderView& v) {
        if (v.fx.empty()) return;
        glUseProgram(fxProg);
        setMat(fxProg, "uViewProj", v.projection * v.view);
        glUniform1i(loc(fxProg, "uTex"), 0);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glBindVertexArray(fxVao);
        for (const FxMesh& m : v.fx) {
            // Additive effects add their colour, scaled by alpha, to what is there; the others
            // fade it out by 1 - alpha.
            glBlendFunc(GL_SRC_ALPHA, m.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, texture(m.texture));
            glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m.vertices.size() * sizeof(FxVertex)),
                         m.vertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fxEbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                         m.indices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.indices.size()), GL_UNSIGNED_INT,
                           nullptr);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(m.indices.size() / 3);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Runs last, with the depth test off, so commands cover one another in list order. One upload
    // holds the whole list and each command draws its own range of indices.
    void drawUi(const UiDrawList& ui, int w, int h) {
        if (ui.cmds.empty()) return;
        if (ui.font && ui.font != fontBaked && ui.font->loaded()) {
            // One byte a pixel, read from the red channel.
            const int n = ui.font->atlasSize();
            std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4));
            // The single coverage byte is copied to all four channels, so red holds it whichever
            // upload format is used.
            for (size_t i = 0; i < ui.font->atlas().size(); ++i)
                rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] =
                    ui.font->atlas()[i];
            if (fontTex) glDeleteTextures(1, &fontTex);
            fontTex = uploadTexture(n, n, rgba.data(), false);
            fontBaked = ui.font;
        }
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProg);
        glUniform2f(loc(uiProg, "uScreen"), static_cast<float>(w), static_cast<float>(h));
        glUniform1i(loc(uiProg, "uTex"), 0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                     ui.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(ui.indices.size() * sizeof(uint32_t)),
                     ui.indices.data(), GL_STREAM_DRAW);
        for (const UiDrawCmd& c : ui.cmds) {
            GLuint tex = white;
            float flip = 0;
            // A named target wins only if a view has already drawn to it; any other name falls
            // back to white.
            if (c.texture == "@font")
                tex = fontTex ? fontTex : white;
            else if (!c.texture.empty()) {
                auto it = targets.find(c.texture);
                // GL keeps the bottom row of a target first, so its picture has to be turned over
                // for a UI that counts from the top.
                if (it != targets.end()) tex = it->second.color, flip = 1;
            }
            glUniform1f(loc(uiProg, "uFlipV"), flip);
            glBindTexture(GL_TEXTURE_2D, tex);
            // A clip width of 0 means the command is not clipped.
            if (c.clip.z > 0) {
                glEnable(GL_SCISSOR_TEST);
                // The scissor box counts from the bottom while the clip counts from the top. On a
                // screen 720 high, a clip at y 100 with height 50 starts at 720 - 100 - 50 = 570.
                glScissor(static_cast<GLint>(c.clip.x),
                          static_cast<GLint>(static_cast<float>(h) - c.clip.y - c.clip.w),
                          static_cast<GLsizei>(c.clip.z), static_cast<GLsizei>(c.clip.w));
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           offsetOf(c.firstIndex * sizeof(uint32_t)));
            // Switched off after each command, so a clip does not reach the next command or the
            // next frame's clears, which also obey the scissor.
            glDisable(GL_SCISSOR_TEST);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(c.indexCount / 3);
        }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
};

GlDevice::GlDevice(int width, int height, bool offscreen)
    : impl_(std::make_unique<Impl>()), width_(std::max(width, 1)), height_(std::max(height, 1)),
      offscreen_(offscreen) {
    Impl& d = *impl_;
    d.meshProg = program(shaders::kMeshVertex, shaders::kMeshFragment, "mesh");
    d.shadowProg = program(shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
    d.skyProg = program(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
    d.fxProg = program(shaders::kFxVertex, shaders::kFxFragment, "effects");
    d.uiProg = program(shaders::kUiVertex, shaders::kUiFragment, "ui");
    // A failed program does not stop the constructor; the rest is still built and the caller has
    // to ask ok().
    ok_ = d.meshProg && d.shadowProg && d.skyProg && d.fxProg && d.uiProg;
    glGenBuffers(1, &d.instanceVbo);
    glGenVertexArrays(1, &d.emptyVao);
    const uint8_t white[4] = {255, 255, 255, 255};
    d.white = uploadTexture(1, 1, white, false);

    glGenVertexArrays(1, &d.fxVao);
    glBindVertexArray(d.fxVao);
    glGenBuffers(1, &d.fxVbo);
    glGenBuffers(1, &d.fxEbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.fxVbo);
    // Recorded in the bound vertex array, unlike the GL_ARRAY_BUFFER binding, which is captured by
    // each glVertexAttribPointer call below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.fxEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          offsetOf(offsetof(FxVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          offsetOf(offsetof(FxVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          offsetOf(offsetof(FxVertex, color)));

    glGenVertexArrays(1, &d.uiVao);
    glBindVertexArray(d.uiVao);
    glGenBuffers(1, &d.uiVbo);
    glGenBuffers(1, &d.uiEbo);
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiEbo);
    const size_t offs[] = {offsetof(UiVertex, position), offsetof(UiVertex, uv),
                           offsetof(UiVertex, color), offsetof(UiVertex, params),
                           offsetof(UiVertex, shape)};
    const GLint sizes[] = {2, 2, 4, 4, 4};
    // The index is also the shader location, so offs and sizes must keep the same order.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(offs[i]));
    }
    glBindVertexArray(0);

    glGenFramebuffers(1, &d.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glGenTextures(1, &d.shadowTex);
    glBindTexture(GL_TEXTURE_2D, d.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Impl::kShadowSize, Impl::kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.shadowTex, 0);
    // The framebuffer has depth only, so drawing and reading colour are turned off for it.
    glDrawBuffers(0, nullptr);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (offscreen_) d.screen.make(width_, height_);
}

// Needs the context still current. GL ignores the name 0 when deleting, so things that were never
// made, such as fontTex, need no check.
GlDevice::~GlDevice() {
    Impl& d = *impl_;
    for (auto& [n, t] : d.targets)
        t.release();
    d.screen.release();
    d.buffer.release();
    for (auto& [n, t] : d.textures)
        glDeleteTextures(1, &t);
    for (auto& m : d.meshes)
        Impl::release(m);
    for (auto& [p, e] : d.merged)
        Impl::release(e.gpu);
    const GLuint buffers[] = {d.instanceVbo, d.fxVbo, d.fxEbo, d.uiVbo, d.uiEbo};
    glDeleteBuffers(5, buffers);
    const GLuint vaos[] = {d.fxVao, d.uiVao, d.emptyVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint texs[] = {d.white, d.fontTex, d.shadowTex};
    glDeleteTextures(3, texs);
    glDeleteFramebuffers(1, &d.shadowFbo);
    for (GLuint p : {d.meshProg, d.shadowProg, d.skyProg, d.fxProg, d.uiProg})
        glDeleteProgram(p);
}

// Sizes are kept at 1 or more, as a minimised window may report 0. Only an offscreen screen owns
// an image to rebuild.
void GlDevice::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (offscreen_) impl_->screen.make(width_, height_);
}

// Only stores the size; render() makes the buffer when it next needs it. Negative values become 0,
// which means no scaling.
void GlDevice::setDrawingBuffer(int width, int height) {
    bufferWidth_ = std::max(width, 0);
    bufferHeight_ = std::max(height, 0);
}

// Meshes are pruned and instances uploaded before any pass, since the draws depend on both. Views
// follow in frame order, so one that draws to a target is finished before the UI samples it.
void GlDevice::render(const RenderFrame& frame, const UiDrawList& ui) {
    Impl& d = *impl_;
    d.stats = {};
    d.dropDeadMeshes();
    d.uploadInstances(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    const GLuint screenFbo = offscreen_ ? d.screen.fbo : 0;
    // A smaller drawing buffer takes the screen's views; it is stretched over the screen
    // before the UI, which stays sharp at the screen's own size.
    const bool scaled = bufferWidth_ > 0 && bufferHeight_ > 0 &&
                        (bufferWidth_ != width_ || bufferHeight_ != height_);
    if (scaled && (d.buffer.w != bufferWidth_ || d.buffer.h != bufferHeight_))
        d.buffer.make(bufferWidth_, bufferHeight_);
    const GLuint sceneFbo = scaled ? d.buffer.fbo : screenFbo;
    const int sceneW = scaled ? bufferWidth_ : width_, sceneH = scaled ? bufferHeight_ : height_;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, sceneW, sceneH);
    // Gives the screen a defined picture even when no view draws to it.
    glClearColor(0.08f, 0.1f, 0.14f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const EnvironmentSettings& env = frame.environment;
    for (const RenderView& v : frame.views) {
        d.stats.culled += v.stats.culled;
        const bool shadows = env.shadows && !v.shadowBatches.empty();
        if (shadows) d.shadowPass(v);
        GLuint fbo = sceneFbo;
        int vw = sceneW, vh = sceneH;
        if (!v.target.empty()) {
            // The first use of a name creates an empty entry, which the size check then builds. A
            // view that changes size rebuilds its target.
            Target& t = d.targets[v.target];
            if (t.w != v.width || t.h != v.height) t.make(v.width, v.height);
            fbo = t.fbo;
            vw = v.width, vh = v.height;
        }
        // Needed even for screen views, as the shadow pass and make() both leave another
        // framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, vw, vh);
        // "depth" keeps the colour already drawn, so this view lies over the earlier ones. Other
        // values clear both, and "sky" then paints over the background.
        if (v.clear == "depth")
            glClear(GL_DEPTH_BUFFER_BIT);
        else {
            glClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (v.clear == "sky") d.sky(v, env);
        }
        d.meshes3d(v, env, shadows);
        d.effects(v);
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.buffer.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFbo);
        // Only colour is copied: GL allows GL_LINEAR for colour alone, and the UI does not test
        // depth.
        glBlitFramebuffer(0, 0, bufferWidth_, bufferHeight_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, width_, height_);
    d.drawUi(ui, width_, height_);
    stats_ = d.stats;
}

// Reads the screen as last rendered, at full size and with the UI on it.
std::vector<uint8_t> GlDevice::readPixels() const {
    std::vector<uint8_t> px(static_cast<size_t>(width_ * height_ * 4));
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? impl_->screen.fbo : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up.
    const size_t row = static_cast<size_t>(width_ * 4);
    // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row));
    return px;
}

} // namespace fc
