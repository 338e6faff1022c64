#pragma once
// What the album scene asks of its photo editing canvas, so that the album can be built and tested
// before (and without) the canvas that answers it.
//
// The canvas is a component on the album scene's object "Edit Canvas" that implements this interface
// besides its own base (AlbumManager finds it with GetComponent<IEditCanvas>() on that object each time
// it needs it, so no pointer to it is kept across a wait).
//
// Expected shape of the implementation:
//   class EditCanvas : public Singleton<EditCanvas>, public IPhotoEditor, public IEditCanvas { ... };
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class IEditCanvas {
 public:
  virtual ~IEditCanvas() = default;

  // Prepares the canvas's pickers (the album's start point calls it once).
  virtual void Build() = 0;
  // Opens the canvas on photo _photoName, growing it from the photo's place on its page: _size is the
  // photo's size in design units, _worldPosition the photo's centre in world space. Input is blocked
  // while it grows; the task ends when the canvas is in place.
  virtual engine::Task<> Activate(const std::string& _photoName, engine::Vector2 _size,
                                  engine::Vector2 _worldPosition) = 0;
  // Closes the canvas, saving the edits into the photo first when _save; the task ends when it is gone.
  virtual engine::Task<> Deactivate(bool _save) = 0;
  // Takes every edit off the photo on the canvas (lights, filter, stamps), back to the stock photo.
  virtual void Reset() = 0;

  // True from the start of Activate until Deactivate has finished.
  virtual bool Active() const = 0;
  // True while the canvas's own controls are in view and usable (not while it grows or shrinks).
  virtual bool UIActive() const = 0;

  // A stamp on the canvas is selected (the back key deselects it before anything else).
  virtual bool StampSelected() const = 0;
  virtual void DeselectAllStamps() = 0;

  // Raised with true when the photo on the canvas carries no edit at all, false when some edit is
  // present; the album keeps its reset button usable exactly while the value is false.
  virtual engine::Event<bool>& OnAllDefault() = 0;
};

}  // namespace game
