/*
 * Registers the terrain's look with the type registry, pairing each tunable threshold, colour and
 * texture field with its name.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace qm {

// revision_ is not registered. The fields are plain members, so writing one does not move
// revision() until touch() is called.
QM_COMPONENT(TerrainRenderer, Component) {
  type.field("sandHeight", &TerrainRenderer::sandHeight);
  type.field("snowHeight", &TerrainRenderer::snowHeight);
  type.field("rockSlope", &TerrainRenderer::rockSlope);
  type.field("grassColor", &TerrainRenderer::grassColor);
  type.field("grassColor2", &TerrainRenderer::grassColor2);
  type.field("rockColor", &TerrainRenderer::rockColor);
  type.field("snowColor", &TerrainRenderer::snowColor);
  type.field("sandColor", &TerrainRenderer::sandColor);
  type.field("mainTexture", &TerrainRenderer::mainTexture);
  type.field("textureScale", &TerrainRenderer::textureScale);
  type.field("receiveShadows", &TerrainRenderer::receiveShadows);
}

}  // namespace qm
